#pragma once
#include <string>

namespace Orvane::Saves {

// An object whose state survives a restart. ISaveable<> is the untyped view;
// ISaveable<T> gives and takes records of type T.
template <class T = void>
class ISaveable;

template <>
class ISaveable<void> {
public:
    virtual ~ISaveable() = default;
    // The record's member name in the save file.
    virtual std::string SaveId() const = 0;
    // Puts the object into its first-run state.
    virtual void PrepareInitial() = 0;
};

template <class T>
class ISaveable : public ISaveable<void> {
public:
    // A copy of the state, taken on the main thread.
    virtual T Serialize() const = 0;
    virtual void Deserialize(const T& record) = 0;
};

}  // namespace Orvane::Saves
