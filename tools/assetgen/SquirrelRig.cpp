#include "SquirrelRig.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assetgen::squirrel
{
namespace
{
constexpr float kPi = 3.14159265f;

const sf::Color kFur{150, 118, 86};
const sf::Color kBelly{236, 222, 190};
const sf::Color kPaw{184, 150, 122};
const sf::Color kOutline{42, 30, 24};
const sf::Color kEye{22, 16, 14};
const sf::Color kNose{200, 112, 120};
const sf::Color kInnerEar{214, 150, 140};
const sf::Color kMembraneEdge{70, 50, 38};
constexpr float kFar = 0.8f; // far limbs are in shadow

V2 Dir(float angle)
{
    return {std::cos(angle), std::sin(angle)};
}
float AngleOf(V2 v)
{
    return std::atan2(v.y, v.x);
}

// Where the game puts a held weapon's centre for each frame (sheet pixels from the arm's origin,
// degrees). The paw closes on the grip, which sits at the lower left of an item's icon.
struct Hold
{
    float x, y, angle;
};
const Hold kIdleHold[8] = {{30, -23, 0}, {30, -23, 0}, {28, -25, 0}, {29, -25, 0},
                           {31, -26, 0}, {29, -23, 0}, {29, -22, 0}, {29, -22, 0}};
const Hold kRunHold[8] = {{19, -51, -48}, {16, -66, -80}, {18, -64, -85}, {14, -59, -85},
                          {41, -35, -15}, {42, -15, 35},  {31, 5, 48},    {45, -6, 42}};
const Hold kDashHold[8] = {{24, -35, -44}, {39, -47, -80}, {44, -47, -80}, {45, -50, -80},
                           {45, -50, -80}, {39, -45, -80}, {37, -44, -80}, {24, -48, -80}};
const Hold kJumpHold[3] = {{3, -4, 15}, {3, 0, 30}, {4, -69, -15}};
const Hold kLandHold[1] = {{26, -56, -45}};
const Hold kFallHold[3] = {{-13, -96, 5}, {-10, -104, 7}, {5, -99, 30}};

V2 PawFor(const Hold& h)
{
    const V2 centre = kOrigin + V2{h.x / kSheetScale, h.y / kSheetScale};
    return centre + Rotate({-4.0f, 4.0f}, h.angle * kPi / 180.0f);
}

// Solves a two-bone limb; `bend` picks the side the joint goes to.
V2 Joint(V2 root, V2& end, float a, float b, float bend)
{
    V2 d = end - root;
    float len = Length(d);
    const float reach = a + b - 0.05f;
    if (len > reach)
    {
        end = root + d * (reach / len);
        len = reach;
    }
    len = std::max(len, std::fabs(a - b) + 0.5f);
    const float theta = AngleOf(d);
    const float cosAlpha = std::clamp((a * a + len * len - b * b) / (2 * a * len), -1.0f, 1.0f);
    return root + Dir(theta + bend * std::acos(cosAlpha)) * a;
}

// Draws into a scratch canvas, outlines it and lays it over the frame, so that overlapping pieces
// of one part keep a line between them.
void Piece(Canvas& frame, sf::Color outline, const std::function<void(Canvas&)>& draw)
{
    Canvas scratch(frame.Width(), frame.Height());
    draw(scratch);
    scratch.Outline(outline);
    frame.Blit(scratch, 0, 0);
}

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
    for (V2* v : {&p.head, &p.torso, &p.shoulderR, &p.shoulderL, &p.pawL, &p.hipR, &p.hipL, &p.tailBase})
        *v = *v + d;
}

Pose Idle(int f)
{
    Pose p = Standing();
    const float phase = 2 * kPi * f / 8;
    const float breath = std::sin(phase), sway = std::cos(phase);
    p.torsoRy = 10.5f + 0.7f * breath;
    p.torso.y = 41.5f - 0.5f * breath;
    p.head.y = 21.5f - 0.9f * breath;
    p.headTilt = 0.05f * breath;
    p.shoulderR.y = p.shoulderL.y = 31.0f - 0.6f * breath;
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
    const float bob = -0.9f * std::cos(2 * phase);
    p.torsoTilt = 0.18f;
    p.torso = {32.0f, 41.5f + bob};
    p.head = {35.5f, 22.5f + bob};
    p.headTilt = 0.1f;
    p.shoulderR = {34.5f, 31.5f + bob};
    p.shoulderL = {31.0f, 31.5f + bob};
    p.pawR = PawFor(kRunHold[f]);
    p.pawL = PawFor(kRunHold[(f + 4) % 8]) - V2{5.0f, -1.0f};
    p.hipR = {33.0f, 49.5f + bob};
    p.hipL = {29.0f, 49.5f + bob};
    auto stride = [&](float ph, V2 hip, V2& foot, float& tilt)
    {
        const float lift = std::max(0.0f, -std::sin(ph));
        foot = {hip.x + 1.0f + 6.0f * std::cos(ph), 61.0f - 5.0f * lift};
        tilt = 0.6f * lift - 0.15f * std::max(0.0f, std::sin(ph));
    };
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
    static const float kLunge[8] = {0.3f, 1.0f, 1.0f, 1.0f, 1.0f, 0.85f, 0.6f, 0.3f};
    Pose p = Standing();
    const float a = kLunge[f];
    const float wobble = std::sin(f * 1.7f);
    p.torsoTilt = 0.1f + 0.35f * a;
    p.torso = {33.0f + 2.0f * a, 42.0f + 0.5f * a};
    p.torsoRx = 8.0f + 0.4f * a;
    p.head = {36.0f + 4.0f * a, 23.0f + 1.8f * a};
    p.headTilt = 0.25f * a;
    p.shoulderR = {35.0f + 2.5f * a, 32.0f + a};
    p.shoulderL = {32.0f + 2.5f * a, 32.0f + a};
    p.pawR = PawFor(kDashHold[f]);
    p.pawL = p.pawR - V2{3.5f, -2.5f};
    p.hipR = {32.0f + a, 50.0f};
    p.hipL = {28.0f + a, 50.0f};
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

Pose Jump(int f)
{
    Pose p = Standing();
    p.rightArmShift = kAirArmShift;
    p.pawR = PawFor(kJumpHold[f]);
    if (f == 0)
    {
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
    spread.pawR = spread.pawR + kGlideArmShift;
    if (f < 2)
    {
        Pose from = Jump(2);
        from.pawR = from.pawR + (kGlideArmShift - kAirArmShift);
        return Blend(from, spread, f == 0 ? 0.45f : 0.8f);
    }
    // Frames 2-4 loop while flying: the limbs flutter and the tail steers.
    static const float kFlutter[5] = {0, 0, 0.0f, 1.0f, -1.0f};
    const float w = kFlutter[f];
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
    static const float kSweep[4] = {-100, -50, 5, 40};
    static const float kLean[4] = {-0.12f, -0.02f, 0.12f, 0.2f};
    static const float kShiftX[4] = {-0.5f, 0.0f, 0.8f, 1.2f};
    static const float kSquat[4] = {0.0f, 0.3f, 0.8f, 1.2f};
    static const V2 kBalance[4] = {{36, 34}, {33, 37}, {24, 37}, {23, 35}};
    Pose p = Standing();
    p.torsoTilt = kLean[f];
    Shift(p, {kShiftX[f], kSquat[f]});
    p.head.x += kShiftX[f] * 0.5f;
    p.pawR = p.shoulderR + Dir(kSweep[f] * kPi / 180) * 12.5f;
    p.pawL = kBalance[f];
    p.hipR.y = p.hipL.y = 49.5f + kSquat[f];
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
    p.footR.x = kFootR[f];
    p.footL.x = kFootL[f];
    p.tailAngle = -2.1f - 0.17f * f;
    p.eyes = f == 2 ? 3 : 0;
    return p;
}

sf::Color Darker(sf::Color c, float f)
{
    return Shade(c, f);
}

void DrawArm(Canvas& frame, V2 shoulder, V2 paw, float shade)
{
    const sf::Color fur = Darker(kFur, shade);
    const sf::Color pawColour = Darker(kPaw, shade);
    V2 wrist = paw;
    const V2 elbow = Joint(shoulder, wrist, 6.5f, 6.5f, 1.0f);
    Piece(frame, kOutline, [&](Canvas& c) { LitCapsule(c, shoulder, elbow, 2.7f, 2.1f, fur); });
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              LitCapsule(c, elbow, wrist, 2.0f, 1.6f, fur);
              const float a = AngleOf(wrist - elbow);
              LitEllipse(c, wrist + Dir(a) * 0.6f, 1.9f, 1.6f, a, pawColour);
          });
}

void DrawLeg(Canvas& frame, V2 hip, V2 ankle, float footTilt, float shade)
{
    const sf::Color fur = Darker(kFur, shade);
    const sf::Color pawColour = Darker(kPaw, shade * 0.92f);
    V2 end = ankle;
    const V2 knee = Joint(hip, end, 6.2f, 6.4f, -1.0f);
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              LitCapsule(c, knee, end, 2.0f, 1.5f, fur);
              LitEllipse(c, end + Rotate({2.6f, 0.5f}, footTilt), 3.6f, 1.7f, footTilt, pawColour);
          });
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              const V2 mid = Lerp(hip, knee, 0.45f);
              LitEllipse(c, mid, Length(knee - hip) * 0.5f + 2.3f, 3.7f, AngleOf(knee - hip), fur);
          });
}

void DrawTail(Canvas& frame, const Pose& p)
{
    // Sample the tail's spine, then colour each pixel by its nearest spine sample: a darker core,
    // feathery lighter edges, and the usual light from the top left.
    struct Sample
    {
        V2 at;
        float radius;
        float t;
    };
    std::vector<Sample> spine;
    V2 at = p.tailBase;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        const float width = std::pow(std::sin(kPi * std::min(1.0f, 0.12f + t * 0.9f)), 0.6f);
        spine.push_back({at, 1.6f + 3.9f * width, t});
        at = at + Dir(p.tailAngle + p.tailCurl * t) * (p.tailLength / steps);
    }
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              for (int y = 0; y < c.Height(); ++y)
                  for (int x = 0; x < c.Width(); ++x)
                  {
                      const V2 px{x + 0.5f, y + 0.5f};
                      float best = 2.0f;
                      const Sample* hit = nullptr;
                      V2 offset;
                      for (const Sample& s : spine)
                      {
                          const V2 d = px - s.at;
                          const float r = Length(d) / s.radius;
                          if (r < best)
                          {
                              best = r;
                              hit = &s;
                              offset = d * (1.0f / s.radius);
                          }
                      }
                      if (!hit || best > 1.0f) continue;
                      sf::Color col = Shade(kFur, 0.88f);
                      if (best > 0.62f)
                          col = (static_cast<int>(hit->t * 14) % 2) ? Shade(kFur, 1.12f) : Shade(kFur, 1.02f);
                      else if (best < 0.28f)
                          col = Shade(kFur, 0.72f);
                      if (hit->t > 0.9f) col = Shade(kFur, 0.62f); // dark tip
                      c.Set(x, y, Lit(col, offset.x, offset.y));
                  }
          });
}

void DrawTorso(Canvas& frame, const Pose& p)
{
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              ForEllipse(c, p.torso, p.torsoRx, p.torsoRy, p.torsoTilt,
                         [&](int x, int y, float u, float v)
                         {
                             const V2 n = Rotate({u, v}, p.torsoTilt);
                             const float bu = (u - 0.4f) / 0.58f, bv = (v - 0.1f) / 0.8f;
                             sf::Color base = bu * bu + bv * bv <= 1.0f ? kBelly : kFur;
                             // The fold of the membrane along the flank.
                             if (base == kFur && std::fabs(u + 0.3f) < 0.1f && std::fabs(v) < 0.62f)
                                 base = Shade(kFur, 0.8f);
                             c.Set(x, y, Lit(base, n.x, n.y));
                         });
          });
}

struct HeadFrame
{
    V2 centre;
    float tilt;
    V2 operator()(V2 local) const { return centre + Rotate(local, tilt); }
};

void DrawEye(Canvas& c, V2 at, int eyes, float tilt)
{
    switch (eyes)
    {
    case 1: // shut
        for (int i = -1; i <= 1; ++i)
        {
            const V2 q = at + Rotate({static_cast<float>(i), 0.5f}, tilt);
            c.Set(static_cast<int>(q.x), static_cast<int>(q.y), kEye);
        }
        break;
    case 2: // crossed out
        for (int i = -1; i <= 1; ++i)
        {
            const V2 a = at + Rotate({static_cast<float>(i), static_cast<float>(i)}, tilt);
            const V2 b = at + Rotate({static_cast<float>(i), static_cast<float>(-i)}, tilt);
            c.Set(static_cast<int>(a.x), static_cast<int>(a.y), kEye);
            c.Set(static_cast<int>(b.x), static_cast<int>(b.y), kEye);
        }
        break;
    default:
    {
        const float grow = eyes == 3 ? 0.35f : 0.0f;
        FlatEllipse(c, at, 1.55f + grow, 1.95f + grow, tilt, kEye);
        const V2 glint = at + Rotate({-0.5f, -0.8f}, tilt);
        c.Set(static_cast<int>(glint.x), static_cast<int>(glint.y), sf::Color::White);
        break;
    }
    }
}

void DrawHead(Canvas& frame, const Pose& p)
{
    const HeadFrame h{p.head, p.headTilt};
    const sf::Color far = Shade(kFur, kFar);
    Piece(frame, kOutline,
          [&](Canvas& c) {
              LitEllipse(c, h({-4.6f, -6.0f}), 2.2f, 3.2f, p.headTilt - 0.35f + p.earBend, far);
          });
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              LitEllipse(c, h({0, 0}), 8.2f, 7.4f, p.headTilt, kFur);
              LitEllipse(c, h({6.2f, 1.6f}), 4.2f, 3.3f, p.headTilt + 0.1f, kFur);
              // Cream cheek and muzzle.
              ForEllipse(c, h({4.2f, 3.4f}), 5.2f, 2.8f, p.headTilt,
                         [&](int x, int y, float u, float v)
                         {
                             if (c.Get(x, y).a) c.Set(x, y, Lit(kBelly, u * 0.5f, v));
                         });
              FlatEllipse(c, h({3.4f, -1.1f}), 2.5f, 2.8f, p.headTilt, Shade(kBelly, 0.95f));
              DrawEye(c, h({3.4f, -1.1f}), p.eyes, p.headTilt);
              FlatEllipse(c, h({10.1f, 0.7f}), 1.3f, 1.0f, p.headTilt, kNose);
              const V2 mouth = h({8.6f, 3.3f});
              c.Set(static_cast<int>(mouth.x), static_cast<int>(mouth.y), Shade(kFur, 0.55f));
          });
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              const float a = p.headTilt - 0.15f + p.earBend;
              LitEllipse(c, h({-1.7f, -6.9f}), 2.4f, 3.5f, a, kFur);
              FlatEllipse(c, h({-1.5f, -6.6f}), 1.1f, 2.0f, a, kInnerEar);
          });
}
} // namespace

const Animation kAnimations[10] = {
    {0, 8, 0, 0},    {1, 8, 0, 256},  {2, 8, 0, 512},  {3, 3, 0, 768},  {4, 5, 0, 1024},
    {6, 4, 0, 1536}, {7, 4, 0, 1792}, {8, 1, 0, 2048}, {9, 1, 0, 2304}, {10, 3, 768, 768},
};

const GliderAnimation kGliderAnimations[3] = {{0, 2, 0, 0}, {1, 5, 0, 256}, {2, 1, 1024, 256}};

int SheetWidth()
{
    int w = 0;
    for (const Animation& a : kAnimations)
        w = std::max(w, a.left + a.frames * kFrame * kSheetScale);
    return w / kSheetScale;
}

int SheetHeight()
{
    int h = 0;
    for (const Animation& a : kAnimations)
        h = std::max(h, a.top + kFrame * kSheetScale);
    return h / kSheetScale;
}

int GliderSheetWidth()
{
    int w = 0;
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

void DrawPart(Canvas& frame, Part part, const Pose& p)
{
    switch (part)
    {
    case Part::LeftArm:
        DrawTail(frame, p);
        DrawArm(frame, p.shoulderL, p.pawL, kFar);
        break;
    case Part::LeftLeg:
        DrawLeg(frame, p.hipL, p.footL, p.footTiltL, kFar);
        break;
    case Part::Head:
        DrawHead(frame, p);
        break;
    case Part::Torso:
        DrawTorso(frame, p);
        break;
    case Part::RightLeg:
        DrawLeg(frame, p.hipR, p.footR, p.footTiltR, 1.0f);
        break;
    case Part::RightArm:
        DrawArm(frame, p.shoulderR + p.rightArmShift, p.pawR, 1.0f);
        break;
    }
}

const Armour kArmours[7] = {
    {"copper", {196, 112, 58}, {92, 170, 128}, 0},       {"iron", {176, 178, 186}, {120, 100, 100}, 1},
    {"gold", {246, 190, 64}, {206, 48, 48}, 2},          {"diamond", {92, 222, 246}, {236, 252, 255}, 3},
    {"tourmaline", {246, 150, 214}, {120, 210, 140}, 4}, {"vanadium", {188, 24, 30}, {60, 56, 64}, 5},
    {"sugilite", {126, 38, 214}, {255, 196, 255}, 6},
};

void DrawHelmet(Canvas& frame, const Pose& p, const Armour& armour)
{
    const HeadFrame h{p.head, p.headTilt};
    const sf::Color outline = Shade(armour.base, 0.32f);
    auto local = [&](int x, int y) { return Rotate(V2{x + 0.5f, y + 0.5f} - p.head, -p.headTilt); };
    // The lower edge runs low at the back of the head and rises over the eye.
    auto edge = [](float qx) { return qx < -2.0f ? 1.0f : 1.0f - 0.9f * (qx + 2.0f); };
    Piece(frame, outline,
          [&](Canvas& c)
          {
              ForEllipse(c, h({-0.3f, -0.6f}), 9.0f, 8.3f, p.headTilt,
                         [&](int x, int y, float u, float v)
                         {
                             const V2 q = local(x, y);
                             const float e = edge(q.x);
                             if (q.y > e) return;
                             const V2 n = Rotate({u, v}, p.headTilt);
                             sf::Color col = Lit(armour.base, n.x, n.y);
                             if (q.y > e - 1.3f) col = Lit(Shade(armour.base, 0.78f), n.x, n.y); // rim
                             if (armour.style == 1 && std::fabs(q.x + 0.8f) < 0.8f && q.y < e - 1.3f)
                                 col = Shade(armour.base, 1.25f); // ridge
                             const V2 shine = q - V2{-3.6f, -5.2f};
                             if (Length(shine) < 1.3f) col = Shade(armour.base, 1.5f);
                             c.Set(x, y, col);
                         });
              switch (armour.style)
              {
              case 0: // rivets along the rim
                  for (float qx : {-6.0f, -2.5f, 1.0f})
                  {
                      const V2 r = h({qx, edge(qx) - 0.7f});
                      c.Set(static_cast<int>(r.x), static_cast<int>(r.y), Shade(armour.base, 1.45f));
                  }
                  break;
              case 2: // a plume on top
                  LitEllipse(c, h({-1.5f, -9.2f}), 4.2f, 1.9f, p.headTilt - 0.2f, armour.accent);
                  break;
              case 3: // a gem on the brow
                  FlatPolygon(c, {h({1.6f, -5.6f}), h({2.9f, -4.2f}), h({1.6f, -2.8f}), h({0.3f, -4.2f})},
                              armour.accent);
                  break;
              case 4: // crystal spikes
                  for (float qx : {-4.5f, -1.0f, 2.2f})
                  {
                      const float top = qx == -1.0f ? -13.0f : -11.2f;
                      FlatPolygon(c, {h({qx - 1.3f, -7.0f}), h({qx, top}), h({qx + 1.3f, -7.0f})},
                                  armour.accent);
                      const V2 lit = h({qx - 0.4f, -8.5f});
                      c.Set(static_cast<int>(lit.x), static_cast<int>(lit.y), Shade(armour.accent, 1.3f));
                  }
                  break;
              case 5: // a fin along the crown
                  FlatPolygon(c, {h({-7.0f, -4.5f}), h({-3.5f, -11.5f}), h({0.5f, -12.0f}), h({1.0f, -7.5f})},
                              Shade(armour.base, 0.8f));
                  FlatPolygon(c, {h({-5.0f, -6.5f}), h({-3.0f, -10.5f}), h({-0.5f, -10.8f})}, armour.accent);
                  break;
              case 6: // two horns and a glowing stone
                  LitCapsule(c, h({-5.0f, -6.5f}), h({-8.5f, -11.5f}), 1.6f, 0.6f, armour.accent);
                  LitCapsule(c, h({-1.0f, -7.5f}), h({-2.5f, -13.0f}), 1.6f, 0.6f, armour.accent);
                  FlatEllipse(c, h({1.5f, -4.3f}), 1.3f, 1.3f, 0, sf::Color(255, 120, 255));
                  break;
              default:
                  break;
              }
          });
}

void DrawChestplate(Canvas& frame, const Pose& p, const Armour& armour)
{
    const sf::Color outline = Shade(armour.base, 0.32f);
    Piece(frame, outline,
          [&](Canvas& c)
          {
              const float rx = p.torsoRx * 1.08f, ry = p.torsoRy * 1.06f;
              ForEllipse(c, p.torso, rx, ry, p.torsoTilt,
                         [&](int x, int y, float u, float v)
                         {
                             if (v < -0.8f || v > 0.56f) return;
                             const V2 n = Rotate({u, v}, p.torsoTilt);
                             sf::Color col = Lit(armour.base, n.x, n.y);
                             if (v > 0.4f)
                                 col = Lit(Shade(armour.base, 0.72f), n.x, n.y); // belt
                             else if (v < -0.66f)
                                 col = Lit(Shade(armour.base, 0.82f), n.x, n.y); // collar
                             else if (std::fabs(u - 0.42f) < 0.09f)
                                 col = Shade(armour.base, 1.28f); // the breastplate's keel
                             const float su = u + 0.35f, sv = v + 0.35f;
                             if (su * su + sv * sv < 0.03f) col = Shade(armour.base, 1.5f);
                             c.Set(x, y, col);
                         });
              const V2 torsoLocalToWorld = p.torso;
              auto at = [&](float u, float v) {
                  return torsoLocalToWorld + Rotate({u * rx, v * ry}, p.torsoTilt);
              };
              if (armour.style == 0 || armour.style == 1 || armour.style == 2)
                  for (float u : {-0.5f, 0.0f, 0.5f})
                  {
                      const V2 r = at(u, 0.48f);
                      c.Set(static_cast<int>(r.x), static_cast<int>(r.y), Shade(armour.base, 1.45f));
                  }
              if (armour.style == 3 || armour.style == 4 || armour.style == 6)
              {
                  const V2 g = at(0.15f, -0.25f);
                  FlatPolygon(c,
                              {g + Rotate({0, -1.6f}, p.torsoTilt), g + Rotate({1.3f, 0}, p.torsoTilt),
                               g + Rotate({0, 1.6f}, p.torsoTilt), g + Rotate({-1.3f, 0}, p.torsoTilt)},
                              armour.style == 6 ? sf::Color(255, 120, 255) : armour.accent);
              }
              if (armour.style == 5)
              {
                  const V2 a = at(-0.35f, -0.45f), b = at(0.2f, -0.1f), d = at(-0.35f, 0.25f);
                  c.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                         static_cast<int>(b.y), armour.accent);
                  c.Line(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(d.x),
                         static_cast<int>(d.y), armour.accent);
              }
              // A pauldron over the near shoulder.
              LitEllipse(c, p.shoulderR + V2{0.2f, -0.4f}, 3.4f, 2.6f, p.torsoTilt - 0.2f,
                         Shade(armour.base, 0.95f));
          });
}

void DrawGlider(Canvas& frame, int id, int index)
{
    Pose g = Spread();
    // Corners: far front paw, near front paw, near hind foot, far hind foot. The membrane reaches
    // past the wrists and ankles on the spurs that hold it out.
    V2 corners[4] = {g.pawL + V2{2.5f, -4.5f}, g.pawR + V2{3.5f, 5.0f}, g.footR + V2{-2.5f, 5.5f},
                     g.footL + V2{-2.0f, -5.0f}};
    const V2 centre = g.torso;
    float spread = 1.0f, sag = 2.0f, lift = 0.0f, drop = 0.0f;
    if (id == 0)
        spread = index == 0 ? 0.45f : 0.75f;
    else
    {
        static const float kSpread[5] = {1.0f, 1.0f, 0.97f, 1.0f, 0.6f};
        static const float kSag[5] = {2.0f, 3.5f, 2.5f, 1.5f, 3.0f};
        static const float kLift[5] = {0.0f, 0.0f, 1.5f, -0.5f, 0.0f};
        static const float kDrop[5] = {0.0f, 0.5f, -0.5f, 1.5f, 0.0f};
        spread = kSpread[index];
        sag = kSag[index];
        lift = kLift[index];
        drop = kDrop[index];
    }
    for (V2& c : corners)
        c = Lerp(centre, c, spread);
    corners[0].y -= lift;
    corners[3].y -= lift;
    corners[1].y += drop;
    corners[2].y += drop;

    // Outline of the membrane: straight front and back edges, the long edges drawn in towards
    // the body between the limbs.
    std::vector<V2> outline;
    auto curve = [&](V2 a, V2 b, float bend)
    {
        const V2 mid = Lerp(a, b, 0.5f);
        const V2 towards = centre - mid;
        const V2 ctrl = mid + towards * (bend / std::max(1.0f, Length(towards)));
        for (int i = 0; i < 16; ++i)
        {
            const float t = i / 16.0f;
            outline.push_back(Lerp(Lerp(a, ctrl, t), Lerp(ctrl, b, t), t));
        }
    };
    curve(corners[0], corners[1], -3.0f);
    curve(corners[1], corners[2], sag * 5.0f);
    curve(corners[2], corners[3], -2.0f);
    curve(corners[3], corners[0], sag * 5.0f);

    Canvas mask(frame.Width(), frame.Height());
    FlatPolygon(mask, outline, kFur);
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              for (int y = 0; y < c.Height(); ++y)
                  for (int x = 0; x < c.Width(); ++x)
                  {
                      if (!mask.Get(x, y).a) continue;
                      int edge = 3;
                      for (int r = 1; r <= 2 && edge == 3; ++r)
                          if (!mask.Get(x - r, y).a || !mask.Get(x + r, y).a || !mask.Get(x, y - r).a ||
                              !mask.Get(x, y + r).a)
                              edge = r;
                      sf::Color col = y < centre.y ? Shade(kFur, 1.08f) : Shade(kFur, 0.9f);
                      if (edge == 1)
                          col = kBelly; // pale fringe
                      else if (edge == 2)
                          col = kMembraneEdge; // dark stripe along the edge
                      c.Set(x, y, col);
                  }
              // The wrist spurs that hold the membrane out.
              for (int i = 0; i < 2; ++i)
              {
                  const V2 a = Lerp(centre, corners[i], 0.55f), b = Lerp(centre, corners[i], 0.92f);
                  c.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                         static_cast<int>(b.y), Shade(kFur, 0.75f));
              }
          });
}
} // namespace assetgen::squirrel
