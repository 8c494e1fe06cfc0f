#pragma once

namespace Veltro::Granulo {

// Describes the field of a level; nothing is authored in it yet.
struct GranuloFieldData {
    template <class V>
    void Visit(V&) {}
};

// A level of any mode: GranuloLevelData<> is what every mode's level carries,
// GranuloLevelData<T> adds the mode's own data.
template <class T = void>
struct GranuloLevelData;

template <>
struct GranuloLevelData<void> {
    GranuloFieldData fieldData;

    template <class V>
    void Visit(V& v) {
        v("fieldData", fieldData);
    }
};

template <class T>
struct GranuloLevelData : GranuloLevelData<void> {
    T modeData{};

    template <class V>
    void Visit(V& v) {
        GranuloLevelData<void>::Visit(v);
        v("modeData", modeData);
    }
};

}  // namespace Veltro::Granulo
