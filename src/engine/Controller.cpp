// First cut: no mapping yet; the layouts come with the controller work.
#include "Controller.h"

namespace Torvane
{
bool Controller::IsButtonPressed(int32_t)
{
    return false;
}

float Controller::GetAxis(int32_t)
{
    return 0.0f;
}
} // namespace Torvane
