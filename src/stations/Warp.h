#pragma once
// A named teleport point at a warp block. A warp the player has just placed shows a naming panel;
// once named, its panel lists every discovered warp of the world, four rows at a time, to travel
// to (two cells above it) or to rename.
//
// The list names its warps by cell, so a warp removed while a list is shown simply drops out.
// The panels (states/WarpPanel) show the naming field or the list and call the operations below.
#include "stations/Interactable.h"
#include "stations/TilePos.h"

#include <cstdint>
#include <string>
#include <vector>

class Warp : public Interactable
{
public:
    static constexpr int kRowsShown = 4;
    static constexpr uint32_t kRenameLength = 16;

    Warp() = default;

    // Rebuilds the list of discovered warps (this one included) and empties the naming field.
    void Open() override;

    // One row of the list.
    struct Row
    {
        TilePos key;          // the listed warp's place in the store
        bool editing = false; // the rename field is shown instead of the name
        std::string text;     // the rename field's text (the name when the row was made)
    };

    // ---- the warp itself, without any window ----
    // The naming panel's Valid: the warp takes the name and is listed from now on; the panel closes.
    void Name(const std::string& text);
    // The warp a row stands for (null when it is gone).
    Warp* RowWarp(size_t row) const;
    // Travel to a row's warp: the player is sent two cells above it and the panel closes. Nothing
    // for this warp's own row. True when a travel was asked.
    bool TravelTo(size_t row);
    // Renames a row's warp; an empty text or the same name changes nothing. The rows are rebuilt.
    bool Rename(size_t row, const std::string& text);
    void ScrollUp();
    void ScrollDown();
    bool UpDisabled() const { return scroll == 0; }
    bool DownDisabled() const { return scroll + kRowsShown >= rows.size(); }

    std::string name;      // shown in lists; "" until named
    StationCell cell;      // the warp's own cell, where a teleport to it lands (two cells above)
    bool placed = false;   // named: the list panel opens instead of the naming panel
    bool discover = false; // listed in warp lists
    uint32_t scroll = 0;   // list index shown in the first row
    std::vector<Row> rows;

    // What is typed into the naming field.
    std::string typedName;
    // Counts the Opens: a panel showing the rows and the naming field builds them again when it
    // changes.
    uint32_t openings = 0;
};
