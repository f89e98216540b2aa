#pragma once
// The player character, a flying squirrel, as a paper doll: six body-part sprites (the tail rides
// on the far arm's sheet, the backmost layer), a helmet and a chestplate per armour material, and
// the glider membrane. Every part of one frame is drawn from the same pose, so the sheets line up
// when the game draws them all at the same origin.
//
// Frames are 64 x 64 logical pixels (256 x 256 in the sheets, scaled x4). The game puts the sprite
// origin at logical (32, 37) and draws the sprites one logical pixel above the physics body's
// centre, so the body centre sits at (32, 38) and the feet touch y = 63.
#include "Paint.h"
#include "Shapes.h"

namespace assetgen::squirrel
{
constexpr int kFrame = 64;     // logical pixels per frame side
constexpr int kSheetScale = 4; // sheet pixels per logical pixel
constexpr V2 kOrigin{32.0f, 37.0f};

// One animation row of the body-part and armour sheets, in sheet pixels.
struct Animation
{
    int state;
    int frames;
    int left;
    int top;
};
// Idle, Run, Dash, Jump, Glide, Attack, the spare attack, Land, Dead, Fall.
extern const Animation kAnimations[10];
// Sheet size in logical pixels, the smallest that holds every animation frame.
int SheetWidth();
int SheetHeight();

// The glider membrane's sheet: 0 opening (2 frames), 1 flying (5 frames, the last one folded),
// 2 closing (1 frame, the same rectangle as the last flying frame).
struct GliderAnimation
{
    int id;
    int frames;
    int left;
    int top;
};
extern const GliderAnimation kGliderAnimations[3];
int GliderSheetWidth();
int GliderSheetHeight();

enum class Part
{
    LeftArm, // far arm, with the tail behind it
    LeftLeg,
    Head,
    Torso,
    RightLeg,
    RightArm,
};

struct Pose
{
    V2 head;
    float headTilt = 0;
    int eyes = 0; // 0 open, 1 shut, 2 crossed out, 3 wide open
    float earBend = 0;

    V2 torso;
    float torsoRx = 8, torsoRy = 10.5f, torsoTilt = 0;

    V2 shoulderR, shoulderL; // on the body
    V2 pawR, pawL;           // where the paws reach, in the arm sheets' own frames
    V2 rightArmShift;        // the game draws the right arm displaced in some states; undone here

    V2 hipR, hipL;
    V2 footR, footL; // ankles
    float footTiltR = 0, footTiltL = 0;

    V2 tailBase;
    float tailAngle = -2.3f, tailCurl = 0.9f, tailLength = 20;
};

Pose PoseFor(int state, int frame);
// The full glide with the limbs spread; the membrane is stretched between its paws.
Pose GlidePose();

// Draws one part of the character for one pose into a 64 x 64 frame canvas (with its outline).
void DrawPart(Canvas& frame, Part part, const Pose& pose);

struct Armour
{
    const char* name;
    sf::Color base;
    sf::Color accent;
    int style; // decoration: 0 rivets, 1 ridge, 2 crest, 3 gem, 4 crystals, 5 fin, 6 horns
};
extern const Armour kArmours[7]; // copper, iron, gold, diamond, tourmaline, vanadium, sugilite

void DrawHelmet(Canvas& frame, const Pose& pose, const Armour& armour);
void DrawChestplate(Canvas& frame, const Pose& pose, const Armour& armour);

// The membrane for glider animation `id` (0 open, 1 fly), frame `frame`.
void DrawGlider(Canvas& frame, int id, int frameIndex);
} // namespace assetgen::squirrel
