/*
 * Describes one level entry in two layers: a part without level data, which flow code can use for
 * any mode, and a typed part that adds the mode's data. The interfaces and the stored classes
 * follow the same split, and virtual inheritance joins them into one object.
 */
#pragma once
#include <string>

namespace Veltro::LevelBased {

// One level entry of a mode. ILevelConfig<> is the mode-independent view;
// ILevelConfig<T> adds the mode's level data.
template <class T = void>
class ILevelConfig;

template <>
class ILevelConfig<void> {
public:
    virtual ~ILevelConfig() = default;
    virtual const std::string& LevelId() const = 0;
    virtual void SetLevelId(std::string id) = 0;
    virtual const std::string& AreaId() const = 0;
    virtual void SetAreaId(std::string id) = 0;
    virtual bool IsTutorial() const = 0;
    virtual void SetIsTutorial(bool isTutorial) = 0;
    virtual int AttemptNumber() const = 0;
    virtual void SetAttemptNumber(int attempt) = 0;
};

// Virtual inheritance gives LevelConfig<T> a single ILevelConfig<void>. Without it there would be
// two such bases, and the one under ILevelConfig<T> would keep its pure virtual methods, leaving
// LevelConfig<T> abstract.
template <class T>
class ILevelConfig : public virtual ILevelConfig<void> {
public:
    virtual const T& LevelData() const = 0;
};

template <class T = void>
class LevelConfig;

template <>
class LevelConfig<void> : public virtual ILevelConfig<void> {
public:
    const std::string& LevelId() const override { return levelId; }
    void SetLevelId(std::string id) override { levelId = std::move(id); }
    const std::string& AreaId() const override { return areaId; }
    void SetAreaId(std::string id) override { areaId = std::move(id); }
    bool IsTutorial() const override { return isTutorial; }
    void SetIsTutorial(bool value) override { isTutorial = value; }
    int AttemptNumber() const override { return attemptNumber; }
    void SetAttemptNumber(int value) override { attemptNumber = value; }

    // The tutorial flag and attempt come from the level order, not from the asset.
    template <class V>
    void Visit(V& v) {
        v("levelId", levelId);
        v("areaId", areaId);
    }

    std::string levelId;
    std::string areaId;
    bool isTutorial = false;
    // Stays 0 until a level order is written into the entry; orders count attempts from 1.
    int attemptNumber = 0;
};

template <class T>
class LevelConfig : public LevelConfig<void>, public ILevelConfig<T> {
public:
    const T& LevelData() const override { return levelData; }

    template <class V>
    void Visit(V& v) {
        // Visit is a template and so can't be virtual, and this one hides the base version. The
        // explicit call is what brings levelId and areaId in.
        LevelConfig<void>::Visit(v);
        v("levelData", levelData);
    }

    // Value-initialised, so plain numeric data starts at zero.
    T levelData{};
};

}  // namespace Veltro::LevelBased
