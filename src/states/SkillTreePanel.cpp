#include "states/SkillTreePanel.h"

#include "engine/DrawnTexts.h"
#include "engine/Easing.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "player/SkillTree.h"
#include "states/TextPlate.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
constexpr float kPi = 3.14159265358979323846f;
// The names under the nodes and the hover text, in pixels for a 1920 x 1080 window.
constexpr float kNameSize = 11.0f;
constexpr float kTooltipSize = 20.0f;

// The name in two lines, broken at the space nearest its middle (one line when it has no space).
sf::String TwoLines(const std::string& name)
{
    std::size_t best = std::string::npos;
    for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1))
        if (best == std::string::npos || std::abs(static_cast<double>(at) - name.size() / 2.0) <
                                             std::abs(static_cast<double>(best) - name.size() / 2.0))
            best = at;
    if (best == std::string::npos) return name;
    return name.substr(0, best) + "\n" + name.substr(best + 1);
}

void CentreOrigin(sf::Sprite& sprite)
{
    const sf::FloatRect local = sprite.getLocalBounds();
    sprite.setOrigin(local.width / 2.0f, local.height / 2.0f);
}

// The children of every node, in table order.
std::map<int, std::vector<int>> Children()
{
    std::map<int, std::vector<int>> children;
    const auto& table = SkillTree::Table();
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
        if (table[i].parent >= 0) children[table[i].parent].push_back(i);
    return children;
}

void PlaceChildren(const std::map<int, std::vector<int>>& children, int parent, int depth, float a0,
                   float span, sf::Vector2f root, float s, float g, std::vector<sf::Vector2f>& out)
{
    const auto found = children.find(parent);
    if (found == children.end() || found->second.empty()) return;
    const std::vector<int>& list = found->second;
    const float n = static_cast<float>(list.size());
    const float r = static_cast<float>(depth) * 200.0f * s * g + 60.0f * s * g;
    const float w = span / n;
    for (size_t k = 0; k < list.size(); ++k)
    {
        const float theta = a0 + static_cast<float>(k) * w + w / 2.0f;
        out[list[k]] = root + sf::Vector2f(std::cos(theta) * r, std::sin(theta) * r);
        PlaceChildren(children, list[k], depth + 1, a0 + static_cast<float>(k) * w, w, root, s, g, out);
    }
}

const char* FrameTexture(const SkillTree& tree, int index)
{
    if (tree.IsPurchased(index)) return "UI/SkillTree/Skilltree_Aquired.png";
    if (!tree.ParentPurchased(index)) return "UI/SkillTree/Skilltree_Locked.png";
    return tree.Points() >= SkillTree::Table()[index].cost ? "UI/SkillTree/Skilltree_Buy.png"
                                                           : "UI/SkillTree/Skilltree_Unlocked.png";
}

} // namespace

float SkillTreePanel::Unit(float x) const
{
    // The hover text is the panel's smallest text that keeps its proportions: in a small window
    // the tree is laid out no smaller than where it is readable (the view pans to what it covers).
    const float unit = Torvane::UIScale(1.0f);
    const sf::Font* font = tooltipText.getFont();
    return x * (font ? Torvane::ReadableUnit(unit, kTooltipSize, *font) : unit);
}

std::vector<sf::Vector2f> SkillTreePanel::RadialLayout(sf::Vector2f root, float zoomLevel, float s)
{
    std::vector<sf::Vector2f> positions(SkillTree::kNodeCount, root);
    const float g = std::max(zoomLevel * 0.1f + 1.0f, -1.0f);
    PlaceChildren(Children(), 0, 1, 0.0f, 2.0f * kPi, root, s, g, positions);
    return positions;
}

std::array<sf::Vertex, 4> SkillTreePanel::LinkQuad(sf::Vector2f p1, sf::Vector2f p2, float zoomLevel)
{
    const sf::Vector2f d = p2 - p1;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float h = std::max(1.0f + 0.5f * zoomLevel, 0.3f) * 4.0f * 0.5f;
    // Two icons at one point make no line (and no division by zero).
    const sf::Vector2f n = length > 0.0f ? sf::Vector2f(-d.y / length * h, d.x / length * h) : sf::Vector2f();
    const sf::Color colour(255, 255, 255, 200);
    return {sf::Vertex(p1 - n, colour), sf::Vertex(p1 + n, colour), sf::Vertex(p2 + n, colour),
            sf::Vertex(p2 - n, colour)};
}

void SkillTreePanel::Load(SkillTree& treeRef, Torvane::ResourceManager& res, sf::Vector2u screen)
{
    tree = &treeRef;
    resources = &res;
    screenSize = sf::Vector2f(static_cast<float>(screen.x), static_cast<float>(screen.y));
    // The two screen-sized backgrounds are read when the panel is first shown: play starts
    // without them.
    backgroundLoaded = false;
    for (sf::Sprite* sprite : {&background, &layer})
        sprite->setPosition(screenSize / 2.0f);
    nameFont = &res.GetFont("Fonts/RenegadePursuit.ttf");
    icons.assign(SkillTree::kNodeCount, sf::Sprite());
    frames.assign(SkillTree::kNodeCount, sf::Sprite());
    nameTexts.assign(SkillTree::kNodeCount, sf::Text());
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
    {
        const SkillInfo& info = SkillTree::Table()[i];
        nameTexts[i].setFont(*nameFont);
        nameTexts[i].setString(info.name);
        nameTexts[i].setFillColor(sf::Color::White);
    }
    pointsText.setFont(*nameFont);
    pointsText.setFillColor(sf::Color::White);
    tooltipText.setFont(res.GetFont("Fonts/ReadexPro-Bold.ttf"));
}

void SkillTreePanel::PlaceSkills(float dt, const PanelMouse& mouse)
{
    const sf::Vector2f m = mouse.position;
    if (mouse.right && !dragging)
    {
        dragging = true;
        dragStart = lastMouse = m;
        panAtDragStart = pan;
        dragClock.restart();
        dragMoved = false;
    }
    else if (mouse.right)
    {
        pan = panAtDragStart + (m - dragStart);
        const float t = dragClock.restart().asSeconds();
        const sf::Vector2f step = m - lastMouse;
        dragMoved = std::sqrt(step.x * step.x + step.y * step.y) > dragThreshold;
        lastMouse = m;
        if (t > 0.0f && dragMoved) velocity = (m - dragStart) / t;
    }
    else
    {
        if (dragging)
        {
            dragClock.restart();
            if (!dragMoved) velocity = sf::Vector2f();
        }
        dragging = false;
        if (std::fabs(velocity.x) > 0.1f || std::fabs(velocity.y) > 0.1f)
        {
            pan += velocity * dt * 0.1f;
            velocity *= std::pow(0.9f, dt * 60.0f);
        }
        else
            velocity = sf::Vector2f();
    }

    const float s = Unit(0.8f);
    const std::vector<sf::Vector2f> at = RadialLayout(background.getPosition() + pan, zoom, s);
    // A name drawn larger than the tree's unit makes it (at the readable size) takes two lines,
    // and so about the room it has at its own size.
    const unsigned size = Torvane::TextSize(Unit(kNameSize), *nameFont);
    const bool twoLines = static_cast<float>(size) > Unit(kNameSize) + 0.5f;
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
    {
        icons[i].setPosition(at[i]);
        sf::Text& name = nameTexts[i];
        name.setCharacterSize(size);
        const std::string& full = SkillTree::Table()[i].name;
        name.setString(twoLines ? TwoLines(full) : sf::String(full));
        // Centred across, and its first line centred on the frame's lower edge, as a name of one
        // line is.
        const sf::FloatRect local = name.getLocalBounds();
        const sf::FloatRect first =
            sf::Text(name.getString().substring(0, name.getString().find("\n")), *name.getFont(), size)
                .getLocalBounds();
        name.setOrigin(local.left + local.width / 2.0f, first.top + first.height / 2.0f);
        const sf::FloatRect frame = frames[i].getGlobalBounds();
        name.setPosition(frames[i].getPosition().x, frames[i].getPosition().y + frame.height / 2.0f);
    }
}

void SkillTreePanel::ShowTooltip(int index)
{
    const float s = Unit(1.0f);
    tooltipText.setString(SkillTree::Table()[index].description);
    tooltipVisible = true;
    tooltipText.setCharacterSize(Torvane::TextSize(kTooltipSize * s, *tooltipText.getFont()));
    tooltipText.setFillColor(sf::Color::White);
    // The text is measured in pixels already: only the margins round it follow the unit.
    const sf::FloatRect text = tooltipText.getLocalBounds();
    const sf::Vector2f size(text.width + 60.0f * s, text.height + 30.0f * s);
    // Beside the node, on its left where the right of the window has no room, and never past the
    // window's top or bottom (the outline included).
    const float outline = 5.0f * s;
    sf::Vector2f anchor = icons[index].getPosition() + sf::Vector2f(80.0f * s, 0.0f);
    if (anchor.x + size.x + outline > screenSize.x)
        anchor.x = icons[index].getPosition().x - 80.0f * s - size.x;
    anchor.x = std::max(anchor.x, outline);
    anchor.y = std::clamp(anchor.y, outline, std::max(outline, screenSize.y - size.y - outline));
    tooltipText.setPosition(anchor + sf::Vector2f(10.0f * s, 10.0f * s));
    tooltipBox.setPosition(anchor);
    tooltipBox.setSize(size);
    tooltipBox.setOutlineThickness(outline);
    tooltipBox.setFillColor(sf::Color(0, 0, 0, 255));
    tooltipBox.setOutlineColor(sf::Color(0, 200, 190, 255));
}

std::vector<std::filesystem::path> SkillTreePanel::Pictures()
{
    std::vector<std::filesystem::path> paths = {kBackground, kLayer};
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
        paths.emplace_back(SkillTree::Table()[i].icon);
    return paths;
}

void SkillTreePanel::NameBackgroundSheets()
{
    if (!resources) return;
    // A strip sheet's texture holds no pixels nor a size: each picture's is read from its file.
    backgroundSize = resources->TextureSize(kBackground);
    const auto name = [this](sf::Sprite& sprite, const char* path, sf::Vector2u size)
    {
        sprite.setTexture(resources->GetStripSheet(path, kPictureStripRows));
        sprite.setTextureRect(sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
        sprite.setOrigin(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f);
    };
    name(background, kBackground, backgroundSize);
    name(layer, kLayer, resources->TextureSize(kLayer));
}

void SkillTreePanel::LoadBackground()
{
    if (backgroundLoaded || !resources) return;
    NameBackgroundSheets();
    for (int i = 0; i < SkillTree::kNodeCount && i < static_cast<int>(icons.size()); ++i)
    {
        icons[i].setTexture(resources->GetTexture(SkillTree::Table()[i].icon), true);
        CentreOrigin(icons[i]);
    }
    backgroundLoaded = true;
}

void SkillTreePanel::Update(float dt, const PanelMouse& mouse)
{
    if (!tree || !resources) return;
    LoadBackground();
    tree->RefreshPoints();
    pointsText.setCharacterSize(Torvane::TextSize(Unit(30.0f), *nameFont));
    pointsText.setPosition(40.0f, 40.0f);
    pointsText.setString("Skill Points Remaining : " + std::to_string(tree->Points()));

    PlaceSkills(dt, mouse);

    // The background always covers the screen: never smaller than the window, whatever its shape
    // and the interface size, and the pan stops where its edge would show.
    float backgroundScale = Unit(1.5f) + zoom * 0.1f;
    if (const sf::Vector2u size = backgroundSize; size.x > 0 && size.y > 0)
        backgroundScale = std::max({backgroundScale, screenSize.x / static_cast<float>(size.x),
                                    screenSize.y / static_cast<float>(size.y)});
    background.setScale(backgroundScale, backgroundScale);
    layer.setScale(sf::Vector2f(1.0f, 1.0f) * (Unit(2.0f) + zoom * 0.3f));
    const sf::FloatRect bounds = background.getGlobalBounds();
    sf::Vector2f position(screenSize.x * 0.5f + pan.x * 0.1f, screenSize.y * 0.5f + pan.y * 0.1f);
    const auto keepCovered = [](float& p, float& panAxis, float half, float size)
    {
        if (p - half > 0.0f)
        {
            panAxis -= (p - half) * 10.0f;
            p = half;
        }
        else if (p + half < size)
        {
            panAxis += (size - (p + half)) * 10.0f;
            p = size - half;
        }
    };
    keepCovered(position.x, pan.x, bounds.width * 0.5f, screenSize.x);
    keepCovered(position.y, pan.y, bounds.height * 0.5f, screenSize.y);
    background.setPosition(position);
    layer.setPosition(position + pan * 0.1f);

    for (int i = 0; i < SkillTree::kNodeCount; ++i)
    {
        frames[i].setTexture(resources->GetTexture(FrameTexture(*tree, i)), true);
        CentreOrigin(frames[i]);
        frames[i].setPosition(icons[i].getPosition());
        frames[i].setScale(sf::Vector2f(1.0f, 1.0f) * Unit(0.78f) * std::max(zoom * 0.1f + 1.0f, 0.4f));
    }

    tooltipVisible = false;
    hovered = -1;
    const float f = std::max(zoom * 0.1f + 1.0f, 0.8f);
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
    {
        const sf::FloatRect box = icons[i].getGlobalBounds();
        const bool over = mouse.position.x >= box.left && mouse.position.x < box.left + box.width &&
                          mouse.position.y >= box.top && mouse.position.y < box.top + box.height;
        if (!over || i == 0)
        {
            icons[i].setScale(sf::Vector2f(1.0f, 1.0f) * Unit(0.24f) * f);
            continue;
        }
        hovered = i;
        frames[i].setScale(sf::Vector2f(1.0f, 1.0f) * Unit(0.88f) * std::max(zoom * 0.1f + 1.0f, 0.5f));
        icons[i].setScale(sf::Vector2f(1.0f, 1.0f) * Unit(0.28f) * f);
        ShowTooltip(i);
        // Holding the button while dragging the view buys nothing.
        if (mouse.left && !dragging) tree->Buy(i);
    }
    tree->ApplyPendingEffects();

    if (!zoomTween.IsFinished()) zoomTween.Update(dt);
    zoom =
        std::clamp(zoomTween.value, std::floor(Torvane::UIScale(0.2f)), std::floor(Torvane::UIScale(10.0f)));
}

void SkillTreePanel::ZoomStep(float delta)
{
    if (!zoomTween.IsFinished()) return;
    float step = 0.0f;
    if (delta > 0.0f)
        step = std::ceil(Torvane::UIScale(delta));
    else if (delta < 0.0f)
        step = std::floor(Torvane::UIScale(delta));
    targetZoom = std::clamp(targetZoom + step, std::floor(Torvane::UIScale(0.2f)),
                            std::floor(Torvane::UIScale(10.0f)));
    zoomTween = Torvane::Tween(Torvane::OutQuint, zoom, targetZoom, 0.25f);
}

void SkillTreePanel::Draw(sf::RenderTarget& target)
{
    if (!tree) return;
    LoadBackground();
    for (const sf::Sprite* picture : {&background, &layer})
        if (resources)
            resources->DrawSprite(target, *picture);
        else
            target.draw(*picture);
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
    {
        const int parent = SkillTree::Table()[i].parent;
        if (parent < 0) continue;
        const std::array<sf::Vertex, 4> quad =
            LinkQuad(icons[parent].getPosition(), icons[i].getPosition(), zoom);
        target.draw(quad.data(), quad.size(), sf::Quads);
    }
    // The names and the points lie on plates of the night sky's colour, drawn under the nodes'
    // pictures: a line that runs where a name is goes under it, and the frames stay whole.
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
        target.draw(plates::Under(nameTexts[i]));
    target.draw(plates::Under(pointsText));
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
    {
        target.draw(frames[i]);
        target.draw(icons[i]);
    }
    for (int i = 0; i < SkillTree::kNodeCount; ++i)
        Torvane::DrawText(target, nameTexts[i]);
    Torvane::DrawText(target, pointsText);
    if (tooltipVisible)
    {
        target.draw(tooltipBox);
        Torvane::DrawText(target, tooltipText);
    }
}
