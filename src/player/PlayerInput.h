#pragma once
// What the player's frame reads of the keyboard and the controller, taken once per frame so that
// movement can be driven without a window.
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

    // The keyboard and the settings' controller now; `panelOpen` is the caller's to set.
    static PlayerInput Read();
};
