// A jump from standing starts with the jump's impulse on the player's main body, whatever the
// speed it had going up or down.
#include "PlayerTestKit.h"

#include <gtest/gtest.h>

using namespace playertest;

TEST(JumpImpulse, AJumpStartsAtEighteenOverTheBodysMass)
{
    PlayerWorld w;
    w.Start(40.0f);
    w.Settle();
    ASSERT_TRUE(w.player.onGround);
    PlayerInput jump;
    jump.space = true;
    // The player's own frame, before the physics step moves anything.
    w.player.Update(kDt, w.camera.View(), jump);
    EXPECT_NEAR(w.player.body->GetLinearVelocity().y, 18.0f / w.player.body->GetMass(), 0.05f);
}
