#pragma once
// Shared look of the front screens' pictures: dark panels with a lighter one-pixel frame, raised
// buttons lit from the top left, and a few small pixel icons.
#include "Paint.h"

namespace assetgen::ui
{
const sf::Color kPanel{34, 30, 42, 236};
const sf::Color kPanelFrame{150, 138, 170};
const sf::Color kInk{14, 12, 18};
const sf::Color kButton{76, 66, 92};
const sf::Color kEmber{236, 124, 44};
const sf::Color kGo{70, 150, 84};
const sf::Color kStop{170, 58, 52};

// A dark panel: black border, a lighter one-pixel frame inside it, clipped corners.
void Panel(Canvas& c, int x, int y, int w, int h, sf::Color fill = kPanel, sf::Color frame = kPanelFrame);
// An inset groove (slots, list rows): darker than the panel, shadow on top/left, light bottom/right.
void Inset(Canvas& c, int x, int y, int w, int h);
// A raised button: light top and left, dark bottom and right, a two-pixel lip underneath.
void Button(Canvas& c, int x, int y, int w, int h, sf::Color face = kButton);

enum class Icon
{
    Play,
    Pencil,
    Trash,
    Check,
    Cross,
    Up,
    Down,
    Plus,
    Door,
};
// A 10 x 10 logical-pixel icon with its top-left corner at (x, y); outlined, or with a one-pixel
// drop shadow when it sits on a button face.
void DrawIcon(Canvas& c, Icon icon, int x, int y, sf::Color colour, bool outlined = true);
} // namespace assetgen::ui
