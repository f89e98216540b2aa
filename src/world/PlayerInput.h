#pragma once
// What the player's frame reads of the keyboard, the mouse and the controller. The sandbox takes
// it once per frame and hands it to the world's update, which hands it to the player: the player
// itself reads no device, so its movement is driven without a window.
struct PlayerInput
{
    bool left = false;      // Q
    bool right = false;     // D
    float stickX = 0.0f;    // left stick, horizontal; 0 inside the dead zone
    bool space = false;     // Space
    bool padJump = false;   // the controller's jump button
    bool shift = false;     // Left Shift
    bool padDash = false;   // the controller's dash-and-glide button
    bool panelOpen = false; // the inventory or a station panel is open: movement is locked
    bool attack = false;    // left mouse button: swing the held item
    bool use = false;       // right mouse button: eat the held food
    bool wheel = false;     // J: the spell wheel of the held staff
    float pointerX = 0.0f;  // mouse in window pixels; the swing faces the mouse
    float pointerY = 0.0f;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    float pointerCellX = 0.0f; // the mouse in cells (y down): where the named swords strike and
                               // the laser aims
    float pointerCellY = 0.0f;

    bool JumpHeld() const { return space || padJump; }
    bool DashHeld() const { return shift || padDash; }
    // Holding the glider open answers to Space and to the dash-and-glide button.
    bool GlideHeld() const { return space || padDash; }
};
