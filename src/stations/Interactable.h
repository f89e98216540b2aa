#pragma once
// Base of the stations and markers kept in the world's InteractableStore, one per cell. A station
// is a record and its rules; its panel lives with the screens, which lay it out, draw it from the
// station and call the station's operations. Every operation is empty here.
class InteractableStore;
class ItemRegistry;

class Interactable
{
public:
    Interactable() = default;
    virtual ~Interactable() = default;
    Interactable(const Interactable&) = delete;
    Interactable& operator=(const Interactable&) = delete;

    // Makes the station ready to be shown (slot lists grown, lists rebuilt). Run by the store
    // when it creates a station, by the station blocks and by the file reader; may run more than
    // once.
    virtual void Open() {}

    // The store that keeps this station (set when it is stored): a station lists its fellow
    // stations, closes the store and tells what happened through its events.
    InteractableStore* store = nullptr;

protected:
    // The items its stacks are made from by name: the store's (the world's). Only while stored.
    const ItemRegistry& Items() const;
};
