// Drawing the squirrel's parts, armour and glider membrane from a pose.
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
// Passed as the shade of the far arm and leg and used directly for the far ear. The tail shares
// the far arm's sheet but picks its own factors in DrawTail, so changing this value leaves it
// alone.
constexpr float kFar = 0.8f; // far limbs are in shadow

// Solves a two-bone limb; `bend` picks the side the joint goes to.
V2 Joint(V2 root, V2& end, float a, float b, float bend)
{
    V2 d = end - root;
    float len = Length(d);
    // Stopping 0.05 short of full stretch keeps a slight bend in the limb. For the arm's 6.5 + 6.5
    // the limit is 12.95.
    const float reach = a + b - 0.05f;
    if (len > reach)
    {
        // `end` is the caller's variable, so an unreachable target is pulled back along the same
        // line and the caller draws to the point the bones can reach: an arm target 20 away ends
        // up at 12.95. The direction in `d` is unchanged, so the angle taken from it below still
        // holds.
        end = root + d * (reach / len);
        len = reach;
    }
    // Keeps the triangle solvable and the divisor below above zero when the target is almost on
    // the root. Here `end` is not moved, so the second bone may be drawn shorter than `b`.
    len = std::max(len, std::fabs(a - b) + 0.5f);
    const float theta = AngleOf(d);
    // Law of cosines for the angle at the root between the first bone and the line to the end.
    // With a = b = 6.5 and len = 9 it is 81 / 117 = 0.69, about 46 degrees. The clamp keeps
    // rounding from handing acos a value outside its domain.
    const float cosAlpha = std::clamp((a * a + len * len - b * b) / (2 * a * len), -1.0f, 1.0f);
    // `bend` is +1 or -1 and turns the first bone to one side or the other of the root-to-end
    // line. The arms pass +1 and the legs -1, so elbows and knees fold opposite ways.
    return root + Dir(theta + bend * std::acos(cosAlpha)) * a;
}

// Draws into a scratch canvas, outlines it and lays it over the frame, so that overlapping pieces
// of one part keep a line between them.
void Piece(Canvas& frame, sf::Color outline, const std::function<void(Canvas&)>& draw)
{
    // The scratch has the frame's size, so `draw` uses frame coordinates directly and the blit
    // needs no offset.
    Canvas scratch(frame.Width(), frame.Height());
    draw(scratch);
    // Must come before the blit: here the canvas holds this piece alone, so the line follows its
    // own silhouette even where it will lie over pieces drawn earlier.
    scratch.Outline(outline);
    frame.Blit(scratch, 0, 0);
}

sf::Color Darker(sf::Color c, float f)
{
    return Shade(c, f);
}

void DrawArm(Canvas& frame, V2 shoulder, V2 paw, float shade)
{
    const sf::Color fur = Darker(kFur, shade);
    const sf::Color pawColour = Darker(kPaw, shade);
    // A copy, because Joint may shorten it; the forearm and paw then use the reachable wrist, not
    // the pose's target.
    V2 wrist = paw;
    const V2 elbow = Joint(shoulder, wrist, 6.5f, 6.5f, 1.0f);
    // The upper arm goes first so that the forearm piece, with its outline, covers the elbow end.
    Piece(frame, kOutline, [&](Canvas& c) { LitCapsule(c, shoulder, elbow, 2.7f, 2.1f, fur); });
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              LitCapsule(c, elbow, wrist, 2.0f, 1.6f, fur);
              const float a = AngleOf(wrist - elbow);
              // The paw sits slightly past the wrist and takes its angle from the forearm, so it
              // turns with the arm without a tilt of its own in the pose.
              LitEllipse(c, wrist + Dir(a) * 0.6f, 1.9f, 1.6f, a, pawColour);
          });
}

void DrawLeg(Canvas& frame, V2 hip, V2 ankle, float footTilt, float shade)
{
    const sf::Color fur = Darker(kFur, shade);
    const sf::Color pawColour = Darker(kPaw, shade * 0.92f);
    V2 end = ankle;
    const V2 knee = Joint(hip, end, 6.2f, 6.4f, -1.0f);
    // The shin and foot are laid down before the thigh, the reverse of the arm's order, so that
    // the haunch overlaps the knee.
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              LitCapsule(c, knee, end, 2.0f, 1.5f, fur);
              // The foot follows `footTilt` and ignores the shin's direction, which lets a pose
              // keep the sole level while the knee bends. Its centre is pushed forward from the
              // ankle, in the foot's own tilted axes.
              LitEllipse(c, end + Rotate({2.6f, 0.5f}, footTilt), 3.6f, 1.7f, footTilt, pawColour);
          });
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              const V2 mid = Lerp(hip, knee, 0.45f);
              // Joint puts the knee one bone length, 6.2, from the hip, so the long half-axis is
              // 3.1 + 2.3 = 5.4. Centred 2.8 down the bone, the ellipse runs about 2.6 behind the
              // hip and 2 past the knee, hiding both joints.
              LitEllipse(c, mid, Length(knee - hip) * 0.5f + 2.3f, 3.7f, AngleOf(knee - hip), fur);
          });
}

// Called from DrawPart just before the far arm, so the tail lies behind that arm on the same
// sheet.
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
        // The sine swells the tail in the middle, and the power below 1 flattens the swell into a
        // fuller brush. The radius starts at about 3.7 at the base and peaks at 5.5 where 0.12 +
        // 0.9t = 0.5, near t = 0.42.
        const float width = std::pow(std::sin(kPi * std::min(1.0f, 0.12f + t * 0.9f)), 0.6f);
        spine.push_back({at, 1.6f + 3.9f * width, t});
        // Advanced after the push, so the first sample lies exactly on `tailBase`. The heading
        // turns gradually by up to `tailCurl` radians; with the default length of 20 the samples
        // are 0.5 pixels apart, close enough for their discs to merge into a smooth shape.
        at = at + Dir(p.tailAngle + p.tailCurl * t) * (p.tailLength / steps);
    }
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              for (int y = 0; y < c.Height(); ++y)
                  for (int x = 0; x < c.Width(); ++x)
                  {
                      const V2 px{x + 0.5f, y + 0.5f};
                      // Distances are measured in units of each sample's radius, so 1 is the
                      // tail's surface. The start value just has to exceed 1; hits between 1 and 2
                      // are thrown out after the loop.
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
                              // Kept in the same units, so inside the tail it stays within the
                              // unit circle and can serve Lit as a surface direction.
                              offset = d * (1.0f / s.radius);
                          }
                      }
                      if (!hit || best > 1.0f) continue;
                      sf::Color col = Shade(kFur, 0.88f);
                      // The outer band alternates between two light tones along the length, in
                      // stretches of 1/14: t = 0.5 gives 7, odd, so the brighter one. Between 0.28
                      // and 0.62 the base tone stays.
                      if (best > 0.62f)
                          col = (static_cast<int>(hit->t * 14) % 2) ? Shade(kFur, 1.12f) : Shade(kFur, 1.02f);
                      else if (best < 0.28f)
                          col = Shade(kFur, 0.72f);
                      // Comes last so that the tip overrides core, middle and edge tones alike.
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
                             // u and v are in the torso's tilted axes. Turning them back to frame
                             // axes keeps the light coming from the same side however far the body
                             // leans.
                             const V2 n = Rotate({u, v}, p.torsoTilt);
                             // The belly patch is an ellipse within the unit ellipse, spanning u
                             // from -0.18 to 0.98 and v from -0.7 to 0.9, so it lies towards the
                             // front. The fold below covers u from -0.4 to -0.2, just behind it.
                             const float bu = (u - 0.4f) / 0.58f, bv = (v - 0.1f) / 0.8f;
                             sf::Color base = bu * bu + bv * bv <= 1.0f ? kBelly : kFur;
                             // The fold of the membrane along the flank.
                             if (base == kFur && std::fabs(u + 0.3f) < 0.1f && std::fabs(v) < 0.62f)
                                 base = Shade(kFur, 0.8f);
                             c.Set(x, y, Lit(base, n.x, n.y));
                         });
          });
}

// Maps head-local coordinates to the frame: x grows towards the nose and negative y is up.
// DrawHead and DrawHelmet build it from the same pose fields, which keeps the helmet fixed to the
// skull at any tilt.
struct HeadFrame
{
    V2 centre;
    float tilt;
    V2 operator()(V2 local) const { return centre + Rotate(local, tilt); }
};

void DrawEye(Canvas& c, V2 at, int eyes, float tilt)
{
    // Codes other than 1 and 2 fall through to the open eye, and 3 merely enlarges it.
    switch (eyes)
    {
    case 1: // shut
        // Three pixels in a row along the head's tilt, half a pixel below the eye's centre.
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
        // The highlight is up and to the left of the pupil in head axes, so it tilts along with
        // the eye.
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
    // The ears are separate pieces around the skull: this one goes first and is partly hidden by
    // it, the near one goes last and overlaps it, each keeping its own outline.
    Piece(frame, kOutline,
          [&](Canvas& c) {
              LitEllipse(c, h({-4.6f, -6.0f}), 2.2f, 3.2f, p.headTilt - 0.35f + p.earBend, far);
          });
    Piece(frame, kOutline,
          [&](Canvas& c)
          {
              LitEllipse(c, h({0, 0}), 8.2f, 7.4f, p.headTilt, kFur);
              // Shares a piece with the skull so that no line is drawn where the muzzle joins it.
              LitEllipse(c, h({6.2f, 1.6f}), 4.2f, 3.3f, p.headTilt + 0.1f, kFur);
              // Cream cheek and muzzle.
              ForEllipse(c, h({4.2f, 3.4f}), 5.2f, 2.8f, p.headTilt,
                         [&](int x, int y, float u, float v)
                         {
                             // Painting only pixels that are already filled keeps the cream from
                             // spilling past the face and changing its silhouette, so the two fur
                             // ellipses must be drawn first. Halving u softens the shading from
                             // side to side.
                             if (c.Get(x, y).a) c.Set(x, y, Lit(kBelly, u * 0.5f, v));
                         });
              // A pale patch of 2.5 by 2.8 under the eye; even the wide-open eye, 1.9 by 2.3,
              // leaves a ring of it showing.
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

void DrawPart(Canvas& frame, Part part, const Pose& p)
{
    switch (part)
    {
    case Part::LeftArm:
        // The tail must precede the arm, since later pieces cover earlier ones.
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
        // Only the shoulder is shifted: `pawR` is already given in the arm sheet's own frame, and
        // adding the shift there too would count it twice.
        DrawArm(frame, p.shoulderR + p.rightArmShift, p.pawR, 1.0f);
        break;
    }
}

// The last field selects the decoration in both DrawHelmet and DrawChestplate, so a changed style
// alters both pieces. The header's extern declaration is what gives this const array external
// linkage.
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
    // The inverse of HeadFrame, taken at the pixel's centre, so that edge, ridge and shine can be
    // tested in untilted head coordinates.
    auto local = [&](int x, int y) { return Rotate(V2{x + 0.5f, y + 0.5f} - p.head, -p.headTilt); };
    // The lower edge runs low at the back of the head and rises over the eye.
    auto edge = [](float qx) { return qx < -2.0f ? 1.0f : 1.0f - 0.9f * (qx + 2.0f); };
    Piece(frame, outline,
          [&](Canvas& c)
          {
              // Slightly larger than the 8.2 by 7.4 skull and shifted up and back, so the shell
              // covers the fur with some thickness.
              ForEllipse(c, h({-0.3f, -0.6f}), 9.0f, 8.3f, p.headTilt,
                         [&](int x, int y, float u, float v)
                         {
                             const V2 q = local(x, y);
                             const float e = edge(q.x);
                             // y grows downwards, so this drops all below the edge. At the eye's
                             // column, x = 3.4, the edge is 1 - 0.9 * 5.4 = -3.86, above the open
                             // eye's top at -3.05.
                             if (q.y > e) return;
                             const V2 n = Rotate({u, v}, p.headTilt);
                             sf::Color col = Lit(armour.base, n.x, n.y);
                             if (q.y > e - 1.3f) col = Lit(Shade(armour.base, 0.78f), n.x, n.y); // rim
                             if (armour.style == 1 && std::fabs(q.x + 0.8f) < 0.8f && q.y < e - 1.3f)
                                 col = Shade(armour.base, 1.25f); // ridge
                             const V2 shine = q - V2{-3.6f, -5.2f};
                             // Tested after rim and ridge so that the highlight wins over both.
                             if (Length(shine) < 1.3f) col = Shade(armour.base, 1.5f);
                             c.Set(x, y, col);
                         });
              // The decorations are drawn into the same canvas as the shell, so one outline
              // encloses both and those that stick out get no line at their base.
              switch (armour.style)
              {
              case 0: // rivets along the rim
                  for (float qx : {-6.0f, -2.5f, 1.0f})
                  {
                      // The rim is 1.3 deep, so 0.7 above the edge is about its middle. At x = 1
                      // the edge is -1.7 and the rivet lands at -2.4.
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
                      // The exact comparison works because `qx` holds the very literal from the
                      // list; editing the middle entry means editing this one too. The bases at y
                      // = -7 lie inside the shell, so no gap opens beneath the spikes.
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
                  // This stone has a fixed colour instead of the accent, and DrawChestplate
                  // repeats the same value for its gem in style 6; change them together.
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
              // Slightly larger than the torso ellipse, so the plate covers the fur at its sides.
              const float rx = p.torsoRx * 1.08f, ry = p.torsoRy * 1.06f;
              ForEllipse(c, p.torso, rx, ry, p.torsoTilt,
                         [&](int x, int y, float u, float v)
                         {
                             // Cuts the ellipse off at the neck and below the belt, leaving the
                             // torso sprite visible there.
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
                  // Takes the same unit coordinates as the loop above, so ornaments can be placed
                  // against its bands: the rivets at v = 0.48 fall in the middle of the belt,
                  // which runs from 0.4 to 0.56.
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
                  // The corner offsets are in pixels, not torso units, so the gem stays 2.6 by 3.2
                  // while its position follows the torso's size and tilt.
                  FlatPolygon(c,
                              {g + Rotate({0, -1.6f}, p.torsoTilt), g + Rotate({1.3f, 0}, p.torsoTilt),
                               g + Rotate({0, 1.6f}, p.torsoTilt), g + Rotate({-1.3f, 0}, p.torsoTilt)},
                              armour.style == 6 ? sf::Color(255, 120, 255) : armour.accent);
              }
              if (armour.style == 5)
              {
                  // Two strokes meeting at `b` form a chevron pointing to the front of the chest.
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
    const Pose g = GlidePose();
    // Corners: far front paw, near front paw, near hind foot, far hind foot. The membrane reaches
    // past the wrists and ankles on the spurs that hold it out.
    V2 corners[4] = {g.pawL + V2{2.5f, -4.5f}, g.pawR + V2{3.5f, 5.0f}, g.footR + V2{-2.5f, 5.5f},
                     g.footL + V2{-2.0f, -5.0f}};
    const V2 centre = g.torso;
    float spread = 1.0f, sag = 2.0f, lift = 0.0f, drop = 0.0f;
    // Opening frames shrink the spread pose towards the body: 45% of full reach, then 75%. Other
    // ids read the tables below, which hold five entries, so `index` must be 0 to 4 there.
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
    // Applied after the spread so that these stay whole pixel amounts and do not shrink with it.
    // Corners 0 and 3 are the far side, where a positive lift raises the edge; 1 and 2 are the
    // near side, where a positive drop lowers it.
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
        // A positive bend moves the control point that many pixels towards the body, a negative
        // one away from it. The quadratic curve follows half of that at its middle: a sag of 2
        // gives 10, so the edge comes in by 5. The max avoids dividing by zero when the midpoint
        // is on the centre.
        const V2 ctrl = mid + towards * (bend / std::max(1.0f, Length(towards)));
        // Stops at t = 15/16 because the next curve starts on the shared corner; the outline gets
        // 64 points with no corner repeated.
        for (int i = 0; i < 16; ++i)
        {
            const float t = i / 16.0f;
            outline.push_back(Lerp(Lerp(a, ctrl, t), Lerp(ctrl, b, t), t));
        }
    };
    // The four calls must go round the corners in order, since the points are joined in the order
    // they are added.
    curve(corners[0], corners[1], -3.0f);
    curve(corners[1], corners[2], sag * 5.0f);
    curve(corners[2], corners[3], -2.0f);
    curve(corners[3], corners[0], sag * 5.0f);

    // The whole shape is filled here first, so the edge test below can look at neighbours that the
    // drawing loop has not reached yet.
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
                      // Finds how near the rim is in four directions: 1 if a direct neighbour is
                      // empty, 2 if one two pixels away is, otherwise 3. Stopping at the first
                      // match keeps a fringe pixel from being relabelled as stripe.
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
