// The player's sprite sheets: six body parts, seven chestplates, seven helmets and the glider.
// Every sheet has the same frame grid (256 x 256 frames, one row per animation state), so the parts
// and the armour drawn at one origin assemble into the squirrel.
#include "AssetGen.h"
#include "PngWriter.h"
#include "SquirrelRig.h"

#include <functional>
#include <string>

namespace
{
using namespace assetgen;
using namespace assetgen::squirrel;

using FrameDrawer = std::function<void(Canvas& frame, const Pose& pose)>;

// Each frame is drawn on its own small canvas and then copied into its cell. A FrameDrawer
// therefore works from the frame's own origin, the same for every sheet, and what it draws can't
// spill into a neighbouring frame.
void WriteSheet(const std::filesystem::path& assets, const std::string& relPath, const FrameDrawer& draw)
{
    // The sheet is composed at art resolution and enlarged only when it is written.
    Canvas sheet(SheetWidth(), SheetHeight());
    for (const Animation& anim : kAnimations)
        for (int f = 0; f < anim.frames; ++f)
        {
            // A new canvas for each frame, so nothing of the previous pose remains under this one.
            Canvas frame(kFrame, kFrame);
            draw(frame, PoseFor(anim.state, f));
            // The animation's left and top are in pixels of the finished picture, hence the
            // division by kSheetScale. The frame offset is already in canvas pixels: frame 3 lands
            // 3 * kFrame to the right of the row's start.
            sheet.Blit(frame, anim.left / kSheetScale + f * kFrame, anim.top / kSheetScale);
        }
    // Scaling by the same kSheetScale brings the rectangles back to the positions given in
    // kAnimations.
    WritePng(Prepare(assets, relPath), sheet, kSheetScale);
}

// The name goes straight into the file name: "03 Body" gives "[Spritesheet] - 03 Body (full).png".
// Changing a name below therefore changes the path that is written.
void WritePartSheet(const std::filesystem::path& assets, const std::string& name, Part part)
{
    WriteSheet(assets, "Sprites/Player/[Spritesheet] - " + name + " (full).png",
               [part](Canvas& frame, const Pose& pose) { DrawPart(frame, part, pose); });
}

// Indexed together with kArmours, so the order matters: copper, iron, gold, diamond, tourmaline,
// vanadium, sugilite. Swapping two entries would save one armour's picture under another's name.
const char* const kChestplateFiles[7] = {
    "Sprites/Player/Sprite-sheet-plastron_cuivre.png",   "Sprites/Player/Sprite-sheet-plastron_iron.png",
    "Sprites/Player/Sprite-sheet-plastron_gold.png",     "Sprites/Player/Sprite-sheet-plastron_diams.png",
    "Sprites/Player/new_tourmaline-armor.png",           "Sprites/Player/Spritesheet_-plastron-vanadium.png",
    "Sprites/Player/Spritesheet_-plastron-sugilite.png",
};

// Same order as kChestplateFiles, because both share the kArmours index.
const char* const kHelmetFiles[7] = {
    "Sprites/Player/copper_casque.png",
    "Sprites/Player/iron_casque.png",
    "Sprites/Player/Golden_casque.png",
    "Sprites/Player/diams_casque.png",
    "Sprites/Player/casque_tourmaline-sprite-sheet.png",
    "Sprites/Player/Spritesheet_-casque-vanadium.png",
    "Sprites/Player/Spritesheet_-casque-sugilite.png",
};

// The index picks both the file and the armour passed to the drawer. It isn't checked, so it must
// stay within 0 to 6.
void WriteChestplate(const std::filesystem::path& assets, int i)
{
    WriteSheet(assets, kChestplateFiles[i],
               [i](Canvas& frame, const Pose& pose) { DrawChestplate(frame, pose, kArmours[i]); });
}

// Takes the same index as WriteChestplate, so one number means the same armour for both pieces.
void WriteHelmet(const std::filesystem::path& assets, int i)
{
    WriteSheet(assets, kHelmetFiles[i],
               [i](Canvas& frame, const Pose& pose) { DrawHelmet(frame, pose, kArmours[i]); });
}
} // namespace

// One generator per sheet: they are the largest pictures of the game and run in parallel.
ASSETGEN(player_left_arm, "player sheet: left arm and tail")
{
    WritePartSheet(assets, "01 Left Arm", Part::LeftArm);
}
ASSETGEN(player_left_leg, "player sheet: left leg")
{
    WritePartSheet(assets, "02 Left Leg", Part::LeftLeg);
}
ASSETGEN(player_body, "player sheet: body")
{
    WritePartSheet(assets, "03 Body", Part::Torso);
}
ASSETGEN(player_head, "player sheet: head")
{
    WritePartSheet(assets, "04 Head", Part::Head);
}
ASSETGEN(player_right_leg, "player sheet: right leg")
{
    WritePartSheet(assets, "05 Right Leg", Part::RightLeg);
}
ASSETGEN(player_right_arm, "player sheet: right arm")
{
    WritePartSheet(assets, "06 Right Arm", Part::RightArm);
}

// The number in each generator below is the position in kChestplateFiles and kArmours, and has to
// agree with the material in its title.
ASSETGEN(player_chest_copper, "player armour: copper chestplate")
{
    WriteChestplate(assets, 0);
}
ASSETGEN(player_chest_iron, "player armour: iron chestplate")
{
    WriteChestplate(assets, 1);
}
ASSETGEN(player_chest_gold, "player armour: gold chestplate")
{
    WriteChestplate(assets, 2);
}
ASSETGEN(player_chest_diamond, "player armour: diamond chestplate")
{
    WriteChestplate(assets, 3);
}
ASSETGEN(player_chest_tourmaline, "player armour: tourmaline chestplate")
{
    WriteChestplate(assets, 4);
}
ASSETGEN(player_chest_vanadium, "player armour: vanadium chestplate")
{
    WriteChestplate(assets, 5);
}
ASSETGEN(player_chest_sugilite, "player armour: sugilite chestplate")
{
    WriteChestplate(assets, 6);
}

// The helmets repeat the chestplates' numbering, 0 for copper up to 6 for sugilite.
ASSETGEN(player_helmet_copper, "player armour: copper helmet")
{
    WriteHelmet(assets, 0);
}
ASSETGEN(player_helmet_iron, "player armour: iron helmet")
{
    WriteHelmet(assets, 1);
}
ASSETGEN(player_helmet_gold, "player armour: gold helmet")
{
    WriteHelmet(assets, 2);
}
ASSETGEN(player_helmet_diamond, "player armour: diamond helmet")
{
    WriteHelmet(assets, 3);
}
ASSETGEN(player_helmet_tourmaline, "player armour: tourmaline helmet")
{
    WriteHelmet(assets, 4);
}
ASSETGEN(player_helmet_vanadium, "player armour: vanadium helmet")
{
    WriteHelmet(assets, 5);
}
ASSETGEN(player_helmet_sugilite, "player armour: sugilite helmet")
{
    WriteHelmet(assets, 6);
}

// This repeats the loop of WriteSheet instead of calling it, because the glider has its own sheet
// size and animation table, and is drawn from an animation id and frame number rather than a Pose.
ASSETGEN(player_glider, "player sheet: glider")
{
    Canvas sheet(GliderSheetWidth(), GliderSheetHeight());
    // The closing animation reuses the last flying frame's rectangle, so drawing the opening and
    // flying rows covers it.
    for (const GliderAnimation& anim : kGliderAnimations)
    {
        // Id 2 is the closing animation. Drawing it as well would paint over the flying frame it
        // shares.
        if (anim.id == 2) continue;
        for (int f = 0; f < anim.frames; ++f)
        {
            Canvas frame(kFrame, kFrame);
            DrawGlider(frame, anim.id, f);
            // Same conversion as in WriteSheet: table positions are divided by the scale, frame
            // steps are not.
            sheet.Blit(frame, anim.left / kSheetScale + f * kFrame, anim.top / kSheetScale);
        }
    }
    WritePng(Prepare(assets, "Sprites/Player/Spritesheet_-_Flying_Squirrel_v1.png"), sheet, kSheetScale);
}
