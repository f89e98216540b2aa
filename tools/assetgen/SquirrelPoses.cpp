// The squirrel's poses, frame by frame, for every animation state.
#include "SquirrelRig.h"

#include <algorithm>
#include <cmath>

namespace assetgen::squirrel
{
namespace
{
constexpr float kPi = 3.14159265f;

// Where the game puts a held weapon's centre for each frame (sheet pixels from the arm's origin,
// degrees). The paw closes on the grip, which sits at the lower left of an item's icon.
struct Hold
{
    float x, y, angle;
};
// The hold tables are indexed directly by frame number, so each needs at least as many entries as
// its state has frames in kAnimations.
const Hold kIdleHold[8] = {{30, -23, 0}, {30, -23, 0}, {28, -25, 0}, {29, -25, 0},
                           {31, -26, 0}, {29, -23, 0}, {29, -22, 0}, {29, -22, 0}};
const Hold kRunHold[8] = {{19, -51, -48}, {16, -66, -80}, {18, -64, -85}, {14, -59, -85},
                          {41, -35, -15}, {42, -15, 35},  {31, 5, 48},    {45, -6, 42}};
const Hold kDashHold[8] = {{24, -35, -44}, {39, -47, -80}, {44, -47, -80}, {45, -50, -80},
                           {45, -50, -80}, {39, -45, -80}, {37, -44, -80}, {24, -48, -80}};
const Hold kJumpHold[3] = {{3, -4, 15}, {3, 0, 30}, {4, -69, -15}};
const Hold kLandHold[1] = {{26, -56, -45}};
const Hold kFallHold[3] = {{-13, -96, 5}, {-10, -104, 7}, {5, -99, 30}};

// Turns a hold into the paw position in the pose's coordinates. The grip offset (-4, 4) is rotated
// with the item: at angle 0 the paw is at the lower left of the centre, while at -80 degrees the
// offset becomes about (3.2, 4.6), to the lower right.
V2 PawFor(const Hold& h)
{
    const V2 centre = kOrigin + V2{h.x / kSheetScale, h.y / kSheetScale};
    return centre + Rotate({-4.0f, 4.0f}, h.angle * kPi / 180.0f);
}

// The base that the other poses start from, directly or through Spread or Jump. They override just
// what differs, so a change here reaches every pose that leaves that field alone. Fields not set
// here keep the defaults of Pose.
Pose Standing()
{
    Pose p;
    p.head = {33.5f, 21.5f};
    p.torso = {31.0f, 41.5f};
    p.torsoTilt = 0.05f;
    p.shoulderR = {33.0f, 31.0f};
    p.shoulderL = {29.5f, 31.0f};
    p.pawR = PawFor(kIdleHold[0]);
    p.pawL = {35.5f, 35.0f};
    p.hipR = {33.0f, 49.5f};
    p.hipL = {28.5f, 49.5f};
    p.footR = {35.0f, 61.0f};
    p.footL = {29.0f, 61.0f};
    p.tailBase = {24.5f, 48.0f};
    return p;
}

// The glide: belly down, limbs spread to stretch the membrane, tail straight behind.
Pose Spread()
{
    Pose p = Standing();
    p.torso = {30.0f, 41.0f};
    p.torsoRx = 7.5f;
    p.torsoRy = 11.0f;
    // Nearly a quarter turn lays the body level, with the head on the right and the tail base on
    // the left.
    p.torsoTilt = kPi / 2 - 0.12f;
    p.head = {44.5f, 36.0f};
    p.headTilt = -0.15f;
    p.shoulderR = {37.5f, 41.5f};
    p.shoulderL = {37.0f, 37.5f};
    p.pawR = {47.0f, 49.5f};
    p.pawL = {45.5f, 28.0f};
    p.hipR = {23.0f, 43.5f};
    p.hipL = {23.0f, 38.5f};
    p.footR = {12.0f, 51.5f};
    p.footL = {13.0f, 30.5f};
    p.footTiltR = kPi - 0.3f;
    p.footTiltL = kPi + 0.3f;
    p.tailBase = {18.0f, 41.0f};
    p.tailAngle = kPi + 0.05f;
    p.tailCurl = -0.15f;
    p.tailLength = 16.0f;
    return p;
}

Pose Blend(const Pose& a, const Pose& b, float t)
{
    // Starting from b means that the fields without a Lerp below, eyes and earBend, come from b
    // whatever t is. A new Pose field that should move smoothly needs its own line here.
    Pose p = b;
    p.head = Lerp(a.head, b.head, t);
    p.headTilt = Lerp(a.headTilt, b.headTilt, t);
    p.torso = Lerp(a.torso, b.torso, t);
    p.torsoRx = Lerp(a.torsoRx, b.torsoRx, t);
    p.torsoRy = Lerp(a.torsoRy, b.torsoRy, t);
    p.torsoTilt = Lerp(a.torsoTilt, b.torsoTilt, t);
    p.shoulderR = Lerp(a.shoulderR, b.shoulderR, t);
    p.shoulderL = Lerp(a.shoulderL, b.shoulderL, t);
    p.pawR = Lerp(a.pawR, b.pawR, t);
    p.pawL = Lerp(a.pawL, b.pawL, t);
    p.rightArmShift = Lerp(a.rightArmShift, b.rightArmShift, t);
    p.hipR = Lerp(a.hipR, b.hipR, t);
    p.hipL = Lerp(a.hipL, b.hipL, t);
    p.footR = Lerp(a.footR, b.footR, t);
    p.footL = Lerp(a.footL, b.footL, t);
    p.footTiltR = Lerp(a.footTiltR, b.footTiltR, t);
    p.footTiltL = Lerp(a.footTiltL, b.footTiltL, t);
    p.tailBase = Lerp(a.tailBase, b.tailBase, t);
    p.tailAngle = Lerp(a.tailAngle, b.tailAngle, t);
    p.tailCurl = Lerp(a.tailCurl, b.tailCurl, t);
    p.tailLength = Lerp(a.tailLength, b.tailLength, t);
    return p;
}

void Shift(Pose& p, V2 d)
{
    // The feet are left out so that they stay planted while the body moves, and pawR is left out
    // because the caller places it itself. The pointers refer to p's own members, so the loop
    // changes the caller's pose.
    for (V2* v : {&p.head, &p.torso, &p.shoulderR, &p.shoulderL, &p.pawL, &p.hipR, &p.hipL, &p.tailBase})
        *v = *v + d;
}

Pose Idle(int f)
{
    Pose p = Standing();
    // Eight steps make a full turn, so the frame after the last would equal frame 0 and the loop
    // closes without a jump.
    const float phase = 2 * kPi * f / 8;
    const float breath = std::sin(phase), sway = std::cos(phase);
    // As breath rises the chest swells and the body lifts, the head most of all. At frame 2 breath
    // is 1: torsoRy is 11.2, torso.y 41.0 and head.y 20.6.
    p.torsoRy = 10.5f + 0.7f * breath;
    p.torso.y = 41.5f - 0.5f * breath;
    p.head.y = 21.5f - 0.9f * breath;
    p.headTilt = 0.05f * breath;
    p.shoulderR.y = p.shoulderL.y = 31.0f - 0.6f * breath;
    // The right paw follows the hold table rather than the breath, because it has to meet the
    // weapon where the game draws it.
    p.pawR = PawFor(kIdleHold[f]);
    p.pawL = {35.5f, 35.0f - 0.6f * breath};
    p.tailAngle = -2.3f + 0.16f * sway;
    p.tailCurl = 0.9f + 0.15f * breath;
    p.earBend = 0.1f * sway;
    p.eyes = f == 5 ? 1 : 0;
    return p;
}

Pose Run(int f)
{
    Pose p = Standing();
    const float phase = 2 * kPi * f / 8;
    // The doubled phase gives two bobs per cycle, one for each leg's step. The body is highest at
    // frames 0 and 4 (-0.9) and lowest at frames 2 and 6 (+0.9).
    const float bob = -0.9f * std::cos(2 * phase);
    p.torsoTilt = 0.18f;
    p.torso = {32.0f, 41.5f + bob};
    p.head = {35.5f, 22.5f + bob};
    p.headTilt = 0.1f;
    p.shoulderR = {34.5f, 31.5f + bob};
    p.shoulderL = {31.0f, 31.5f + bob};
    p.pawR = PawFor(kRunHold[f]);
    // The left paw borrows the hold from half a cycle away, so the arms swing in opposition, then
    // moves 5 back and 1 down.
    p.pawL = PawFor(kRunHold[(f + 4) % 8]) - V2{5.0f, -1.0f};
    p.hipR = {33.0f, 49.5f + bob};
    p.hipL = {29.0f, 49.5f + bob};
    // For the first half of the cycle the foot stays at y = 61 and slides backwards; in the second
    // half it lifts and swings forward. At phase 3/2 pi the lift is 1, so the foot is at y = 56
    // with a tilt of 0.6.
    auto stride = [&](float ph, V2 hip, V2& foot, float& tilt)
    {
        const float lift = std::max(0.0f, -std::sin(ph));
        foot = {hip.x + 1.0f + 6.0f * std::cos(ph), 61.0f - 5.0f * lift};
        tilt = 0.6f * lift - 0.15f * std::max(0.0f, std::sin(ph));
    };
    // The hips must already be set, since stride places each foot relative to its hip. The left
    // leg runs half a cycle behind the right.
    stride(phase, p.hipR, p.footR, p.footTiltR);
    stride(phase + kPi, p.hipL, p.footL, p.footTiltL);
    p.tailBase = {25.5f, 48.0f + bob};
    p.tailAngle = -2.65f + 0.3f * std::sin(phase);
    p.tailCurl = 0.55f + 0.2f * std::cos(phase);
    p.earBend = -0.15f;
    return p;
}

Pose Dash(int f)
{
    // Strength of the lunge per frame: it snaps to full at frame 1, holds through frame 4 and
    // eases back to the 0.3 it began with.
    static const float kLunge[8] = {0.3f, 1.0f, 1.0f, 1.0f, 1.0f, 0.85f, 0.6f, 0.3f};
    Pose p = Standing();
    const float a = kLunge[f];
    // 1.7 radians a frame does not divide the cycle evenly, so feet and tail flutter irregularly,
    // yet identically on every run.
    const float wobble = std::sin(f * 1.7f);
    p.torsoTilt = 0.1f + 0.35f * a;
    p.torso = {33.0f + 2.0f * a, 42.0f + 0.5f * a};
    p.torsoRx = 8.0f + 0.4f * a;
    p.head = {36.0f + 4.0f * a, 23.0f + 1.8f * a};
    p.headTilt = 0.25f * a;
    p.shoulderR = {35.0f + 2.5f * a, 32.0f + a};
    p.shoulderL = {32.0f + 2.5f * a, 32.0f + a};
    p.pawR = PawFor(kDashHold[f]);
    // Taken from pawR, so it must follow that line; the left paw keeps a fixed offset from the
    // right in every frame.
    p.pawL = p.pawR - V2{3.5f, -2.5f};
    p.hipR = {32.0f + a, 50.0f};
    p.hipL = {28.0f + a, 50.0f};
    // A stronger lunge trails the feet further back and lifts them: without wobble the right foot
    // goes from x = 27.6 at 0.3 to x = 22 at full strength.
    p.footR = {30.0f - 8.0f * a + wobble, 61.0f - 2.0f * a};
    p.footL = {26.0f - 6.0f * a - wobble, 60.5f - 3.0f * a};
    p.footTiltR = 0.5f * a;
    p.footTiltL = 0.7f * a;
    p.tailBase = {25.0f + a, 48.0f};
    p.tailAngle = -2.95f - 0.08f * a + 0.1f * wobble;
    p.tailCurl = 0.2f + 0.15f * wobble;
    p.earBend = -0.35f * a;
    p.eyes = f >= 1 && f <= 5 ? 3 : 0;
    return p;
}

// The game draws the right arm ten sheet pixels higher while jumping and falling, and higher and
// six screen pixels forward while gliding; the arm sheet draws it that much lower and back.
constexpr V2 kAirArmShift{0.0f, 2.5f};
constexpr V2 kGlideArmShift{-3.0f, 2.5f};

// Three separate key poses, with f from 0 to 2. The last branch would take any other value, but
// the hold table has just three entries.
Pose Jump(int f)
{
    Pose p = Standing();
    p.rightArmShift = kAirArmShift;
    p.pawR = PawFor(kJumpHold[f]);
    if (f == 0)
    {
        // The take-off stretch: the torso is long and narrow, and the feet reach down to y = 62,
        // below the standing 61.
        p.torso = {31.5f, 40.0f};
        p.torsoRx = 7.6f;
        p.torsoRy = 11.2f;
        p.head = {34.0f, 19.5f};
        p.headTilt = -0.08f;
        p.shoulderR = {33.0f, 29.5f};
        p.shoulderL = {29.5f, 29.5f};
        p.pawL = {27.0f, 38.0f};
        p.footR = {33.0f, 62.0f};
        p.footL = {28.0f, 62.0f};
        p.footTiltR = p.footTiltL = 0.6f;
        p.tailAngle = 2.85f;
        p.tailCurl = -0.6f;
        p.tailLength = 17.0f;
    }
    else if (f == 1)
    {
        p.torso = {31.5f, 40.5f};
        p.torsoRy = 10.8f;
        p.head = {34.0f, 20.0f};
        p.headTilt = -0.12f;
        p.shoulderR = {33.0f, 30.0f};
        p.shoulderL = {29.5f, 30.0f};
        p.pawL = {30.0f, 37.5f};
        p.hipR.y = p.hipL.y = 49.0f;
        // The legs tuck in, with the feet rising to 57 and 58.
        p.footR = {36.0f, 57.0f};
        p.footL = {30.5f, 58.0f};
        p.footTiltR = 0.35f;
        p.footTiltL = 0.25f;
        p.tailAngle = 2.75f;
        p.tailCurl = -0.8f;
        p.tailLength = 17.0f;
    }
    else
    {
        // Glide blends out of this frame, so changes here also alter the opening of the glide.
        // Torso radii and tail length stay as Standing leaves them.
        p.torso = {31.5f, 41.0f};
        p.head = {34.0f, 21.0f};
        p.headTilt = -0.05f;
        p.shoulderR = {33.0f, 30.5f};
        p.shoulderL = {29.5f, 30.5f};
        p.pawL = {26.0f, 24.0f};
        p.hipR.y = p.hipL.y = 49.0f;
        p.footR = {37.0f, 56.0f};
        p.footL = {31.5f, 56.5f};
        p.footTiltR = 0.1f;
        p.footTiltL = 0.0f;
        p.tailAngle = -3.0f;
        p.tailCurl = 0.6f;
        p.earBend = 0.2f;
    }
    return p;
}

Pose Fall(int f)
{
    Pose p = Standing();
    p.rightArmShift = kAirArmShift;
    p.pawR = PawFor(kFallHold[f]);
    p.torso = {31.0f, 40.5f};
    p.torsoRx = 7.8f;
    p.torsoRy = 11.0f;
    // This and the lines below drift linearly with f, so the three frames read as one slow
    // movement. The tilt goes -0.05, -0.01, 0.03, and the left paw sinks from y = 15.5 to 18.5.
    p.torsoTilt = -0.05f + 0.04f * f;
    p.head = {33.0f, 20.5f + 0.4f * f};
    p.headTilt = -0.18f;
    p.eyes = 3;
    p.earBend = 0.35f - 0.12f * f;
    p.shoulderR = {32.5f, 29.0f};
    p.shoulderL = {29.5f, 29.0f};
    p.pawL = {25.0f - f, 15.5f + 1.5f * f};
    p.footR = {36.0f + f, 60.0f - 0.8f * f};
    p.footL = {27.0f - f, 59.5f + 0.6f * f};
    p.footTiltR = 0.7f - 0.2f * f;
    p.footTiltL = 0.4f + 0.15f * f;
    p.tailAngle = -1.95f + 0.12f * f;
    p.tailCurl = 0.6f - 0.35f * f;
    return p;
}

Pose Land()
{
    Pose p = Standing();
    // The squash on impact: the torso drops 3.5 below standing and becomes round, the head sinks
    // with it and the feet spread to x = 25 and 38 to take the weight.
    p.torso = {31.0f, 45.0f};
    p.torsoRx = 9.0f;
    p.torsoRy = 9.0f;
    p.torsoTilt = 0.1f;
    p.head = {34.0f, 27.0f};
    p.headTilt = 0.08f;
    p.eyes = 1;
    p.earBend = -0.3f;
    p.shoulderR = {33.0f, 36.0f};
    p.shoulderL = {29.5f, 36.0f};
    p.pawR = PawFor(kLandHold[0]);
    p.pawL = {36.0f, 42.5f};
    p.hipR = {33.5f, 52.0f};
    p.hipL = {28.5f, 52.0f};
    p.footR = {38.0f, 61.5f};
    p.footL = {25.0f, 61.5f};
    p.tailBase = {24.0f, 51.0f};
    p.tailAngle = -2.75f;
    p.tailCurl = 1.2f;
    p.tailLength = 18.0f;
    return p;
}

Pose Dead()
{
    Pose p = Standing();
    p.torso = {30.0f, 55.0f};
    p.torsoTilt = -kPi / 2; // on its back, belly up, head to the left
    p.head = {16.5f, 53.5f};
    p.headTilt = -kPi / 2 + 0.35f;
    p.eyes = 2;
    p.earBend = 0.4f;
    p.shoulderR = {21.5f, 55.0f};
    p.shoulderL = {22.0f, 52.0f};
    // Both paws and feet lie above the body, so the limbs stick up in the air. No hold table is
    // used for this pose.
    p.pawR = {25.0f, 45.0f};
    p.pawL = {20.5f, 45.5f};
    p.hipR = {38.0f, 55.5f};
    p.hipL = {38.0f, 52.5f};
    p.footR = {44.0f, 47.0f};
    p.footL = {47.0f, 50.5f};
    p.footTiltR = -1.1f;
    p.footTiltL = -0.7f;
    p.tailBase = {41.0f, 58.0f};
    p.tailAngle = 0.05f;
    p.tailCurl = -0.35f;
    p.tailLength = 18.0f;
    return p;
}

Pose Glide(int f)
{
    Pose spread = Spread();
    spread.rightArmShift = kGlideArmShift;
    // The paw target moves by the same amount as the arm shift, so the drawn arm matches the place
    // where the game puts it.
    spread.pawR = spread.pawR + kGlideArmShift;
    if (f < 2)
    {
        Pose from = Jump(2);
        // Jump placed this paw for the air shift. Adding the difference, (-3, 0), converts it to
        // the glide shift before the two poses are blended.
        from.pawR = from.pawR + (kGlideArmShift - kAirArmShift);
        // The opening goes 45% and then 80% of the way from the jump; frame 2 is the first fully
        // spread one.
        return Blend(from, spread, f == 0 ? 0.45f : 0.8f);
    }
    // Frames 2-4 loop while flying: the limbs flutter and the tail steers.
    static const float kFlutter[5] = {0, 0, 0.0f, 1.0f, -1.0f};
    // Frames 0 and 1 have already returned, so their entries only keep the index aligned. Frame 2
    // is neutral, and 3 and 4 swing to opposite sides.
    const float w = kFlutter[f];
    // The right limbs lie lower on screen than the left, so opposite signs widen the spread at w =
    // 1 and narrow it at w = -1.
    spread.pawR.y += 0.8f * w;
    spread.pawL.y -= 0.8f * w;
    spread.footR.y += 0.6f * w;
    spread.footL.y -= 0.6f * w;
    spread.tailAngle += 0.1f * w + (f == 2 ? 0.05f : 0.0f);
    spread.tailCurl += 0.12f * w;
    spread.earBend = -0.3f + 0.1f * w;
    spread.head.y += f == 2 ? 0.0f : 0.5f;
    return spread;
}

// The primary swing: the arm sweeps from over the head to forward and down.
Pose Attack(int f)
{
    // Degrees with y pointing down: -100 is just behind straight up, 0 is straight forward and 40
    // is forward and down. Every table in this function has one entry for each of the four frames.
    static const float kSweep[4] = {-100, -50, 5, 40};
    static const float kLean[4] = {-0.12f, -0.02f, 0.12f, 0.2f};
    static const float kShiftX[4] = {-0.5f, 0.0f, 0.8f, 1.2f};
    static const float kSquat[4] = {0.0f, 0.3f, 0.8f, 1.2f};
    static const V2 kBalance[4] = {{36, 34}, {33, 37}, {24, 37}, {23, 35}};
    Pose p = Standing();
    p.torsoTilt = kLean[f];
    // This has to come before the paw is placed, as the swing is measured from the shifted
    // shoulder.
    Shift(p, {kShiftX[f], kSquat[f]});
    // The head leads the body by half as much again: at frame 3 it moves 1.2 + 0.6 = 1.8 forward.
    p.head.x += kShiftX[f] * 0.5f;
    // A fixed reach of 12.5 makes the paw follow an arc around the shoulder. At frame 0 the
    // shoulder is at (32.5, 31) and the paw lands near (30.3, 18.7).
    p.pawR = p.shoulderR + Dir(kSweep[f] * kPi / 180) * 12.5f;
    p.pawL = kBalance[f];
    p.hipR.y = p.hipL.y = 49.5f + kSquat[f];
    // The same wide stance in all four frames keeps the feet still while the body leans over them.
    p.footR = {38.0f, 61.0f};
    p.footL = {26.0f, 61.0f};
    p.tailAngle = -2.0f - 0.23f * f;
    p.tailCurl = 0.9f - 0.1f * f;
    p.eyes = f == 2 ? 1 : 0;
    return p;
}

// The spare attack: a thrust, pulling back and punching forward.
Pose Thrust(int f)
{
    // The paw starts behind the shoulder at x = 33, shoots out to 45 at frame 2 and recoils to 42.
    static const V2 kPaw[4] = {{26, 33}, {30, 31.5f}, {45, 31}, {42, 32.5f}};
    static const V2 kPawL[4] = {{34, 36}, {33, 36}, {26, 36}, {28, 35}};
    static const float kLean[4] = {-0.1f, 0.0f, 0.18f, 0.12f};
    static const float kHeadX[4] = {32.5f, 33.5f, 35.5f, 35.0f};
    static const float kFootR[4] = {36, 37, 40, 39};
    static const float kFootL[4] = {29, 28, 26, 27};
    Pose p = Standing();
    p.pawR = kPaw[f];
    p.pawL = kPawL[f];
    p.torsoTilt = kLean[f];
    p.head.x = kHeadX[f];
    // Just x changes, so the feet stay on the ground while the stance widens from 7 to 14 at the
    // punch.
    p.footR.x = kFootR[f];
    p.footL.x = kFootL[f];
    p.tailAngle = -2.1f - 0.17f * f;
    p.eyes = f == 2 ? 3 : 0;
    return p;
}

} // namespace

// Each row holds the state number that PoseFor takes, the frame count, and the left and top in
// sheet pixels. There is no state 5. State 10 shares the row at top 768 with state 3, starting at
// left 768. Raising a frame count also means extending the per-frame tables of that pose.
const Animation kAnimations[10] = {
    {0, 8, 0, 0},    {1, 8, 0, 256},  {2, 8, 0, 512},  {3, 3, 0, 768},  {4, 5, 0, 1024},
    {6, 4, 0, 1536}, {7, 4, 0, 1792}, {8, 1, 0, 2048}, {9, 1, 0, 2304}, {10, 3, 768, 768},
};

const GliderAnimation kGliderAnimations[3] = {{0, 2, 0, 0}, {1, 5, 0, 256}, {2, 1, 1024, 256}};

int SheetWidth()
{
    int w = 0;
    // Right edges are compared rather than frame counts, because a row can start away from the
    // left border. The result is scaled down from sheet pixels to canvas pixels.
    for (const Animation& a : kAnimations)
        w = std::max(w, a.left + a.frames * kFrame * kSheetScale);
    return w / kSheetScale;
}

int SheetHeight()
{
    int h = 0;
    // One frame height is added to each top, so the lowest row, at 2304, decides the height.
    for (const Animation& a : kAnimations)
        h = std::max(h, a.top + kFrame * kSheetScale);
    return h / kSheetScale;
}

int GliderSheetWidth()
{
    int w = 0;
    // The maximum is used, not a sum, so entries that share a row are not counted twice.
    for (const GliderAnimation& a : kGliderAnimations)
        w = std::max(w, a.left + a.frames * kFrame * kSheetScale);
    return w / kSheetScale;
}

int GliderSheetHeight()
{
    int h = 0;
    for (const GliderAnimation& a : kGliderAnimations)
        h = std::max(h, a.top + kFrame * kSheetScale);
    return h / kSheetScale;
}

Pose GlidePose()
{
    // The plain spread pose, without the arm shift and flutter that Glide adds.
    return Spread();
}

// The frame is not checked here and indexes the pose tables directly, so it must be from 0 to one
// below the state's count in kAnimations. Land and Dead have a single frame and ignore it. State 5
// and unknown states give the standing pose.
Pose PoseFor(int state, int frame)
{
    switch (state)
    {
    case 0:
        return Idle(frame);
    case 1:
        return Run(frame);
    case 2:
        return Dash(frame);
    case 3:
        return Jump(frame);
    case 4:
        return Glide(frame);
    case 6:
        return Attack(frame);
    case 7:
        return Thrust(frame);
    case 8:
        return Land();
    case 9:
        return Dead();
    case 10:
        return Fall(frame);
    default:
        return Standing();
    }
}

} // namespace assetgen::squirrel
