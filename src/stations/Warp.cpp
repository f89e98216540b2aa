/*
 * Lists the discovered warps of the store and acts on one of them by its row. Rows keep a store
 * key, not a pointer, and RowWarp looks it up on each use, so a removed warp gives null instead of
 * a dangling pointer.
 */
#include "stations/Warp.h"

#include "stations/InteractableStore.h"

void Warp::Open()
{
    rows.clear();
    if (store)
        for (const auto& [key, station] : store->Stations())
            if (const auto* warp = dynamic_cast<const Warp*>(station.get()); warp && warp->discover)
                rows.push_back({key, false, warp->name});
    typedName.clear();
    ++openings;
}

void Warp::Name(const std::string& text)
{
    name = text;
    placed = true;
    discover = true;
    if (store) store->Close();
}

Warp* Warp::RowWarp(size_t row) const
{
    if (row >= rows.size() || !store) return nullptr;
    const auto it = store->Stations().find(rows[row].key);
    return it == store->Stations().end() ? nullptr : dynamic_cast<Warp*>(it->second.get());
}

bool Warp::TravelTo(size_t row)
{
    const Warp* target = RowWarp(row);
    if (!target || target == this) return false;
    if (store && store->Events()) store->Events()->Emit(events::WarpTravel{target->cell.x, target->cell.y});
    if (store) store->Close();
    return true;
}

bool Warp::Rename(size_t row, const std::string& text)
{
    Warp* target = RowWarp(row);
    if (!target || text.empty() || text == target->name) return false;
    target->name = text;
    // Rebuilds the rows with the new name and raises openings, which tells the panel to do the
    // same.
    Open();
    return true;
}

void Warp::ScrollUp()
{
    // scroll is unsigned: 3 - 4 would wrap around, so it stops at 0.
    if (!UpDisabled()) scroll = scroll >= kRowsShown ? scroll - kRowsShown : 0;
}

void Warp::ScrollDown()
{
    // With 9 rows scroll goes 0, 4, 8 and stops, as 8 + 4 reaches past the end.
    if (!DownDisabled()) scroll += kRowsShown;
}
