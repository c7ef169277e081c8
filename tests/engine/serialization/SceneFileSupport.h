/*
 * Stands in for scene files and assets so that loader tests need no disk. The source hands out
 * text from a map, and the resolver makes fake assets on demand and notes what was asked for. Keep
 * gives the loader something to hold for later reads: the source gives a copy, the resolver a
 * forwarder to itself.
 */
#pragma once

#include "engine/reflection/TypeInfo.h"
#include "engine/serialization/AssetResolver.h"
#include "engine/serialization/SceneSource.h"
#include "tests/engine/reflection/ReflectionTestTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// Scene files held in memory, named "<path>.json" in messages.
class MemorySceneSource : public SceneSource {
public:
    // The transparent comparison lets Read search with a string_view without making a string.
    std::map<std::string, std::string, std::less<>> Files;

    std::optional<std::string> Read(std::string_view path) override {
        const auto found = Files.find(path);
        return found == Files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::string DisplayName(std::string_view path) const override { return std::string(path) + ".json"; }
    // The copy takes the map as it is now; files changed afterwards are not seen through it.
    std::unique_ptr<SceneSource> Keep() const override { return std::make_unique<MemorySceneSource>(*this); }
};

// Makes a fake texture for paths under "art/" and a fake sprite for paths under "sprites/", once per path.
class FakeAssetResolver : public AssetResolver {
public:
    // Every path asked for, in order.
    std::vector<std::string> Asked;

    // The resolver owns the result. Repeated and failing requests are noted in Asked as well.
    Object* Resolve(std::string_view path, const TypeInfo& type) override {
        Asked.emplace_back(path);
        // A path with neither prefix leaves a null slot behind, so asking again takes the same way
        // and returns null again.
        auto& slot = _assets[std::string(path)];
        if (!slot) {
            if (path.starts_with("art/"))
                slot = std::make_unique<FakeTexture>(std::string(path));
            else if (path.starts_with("sprites/"))
                slot = std::make_unique<FakeSprite>(std::string(path));
            else
                return nullptr;
        }
        // An asset of another kind than the field wants counts as not found. A type name other
        // than the two compared here is treated as a sprite.
        const bool fits = type.Name() == "FakeAsset" ||
                          (type.Name() == "FakeTexture" ? dynamic_cast<FakeTexture*>(slot.get()) != nullptr
                                                        : dynamic_cast<FakeSprite*>(slot.get()) != nullptr);
        return fits ? slot.get() : nullptr;
    }
    std::string PathOf(const Object& asset) const override {
        const auto* fake = dynamic_cast<const FakeAsset*>(&asset);
        return fake ? fake->Path : std::string();
    }
    // Answers through this resolver, which must outlive what is kept.
    std::unique_ptr<AssetResolver> Keep() const override {
        struct Forward : AssetResolver {
            explicit Forward(FakeAssetResolver& to) : To(to) {}
            Object* Resolve(std::string_view path, const TypeInfo& type) override { return To.Resolve(path, type); }
            std::string PathOf(const Object& asset) const override { return To.PathOf(asset); }
            FakeAssetResolver& To;
        };
        // Keep is const, but resolving adds to Asked and may create assets. Requests through the
        // kept resolver thus show up in this object's list.
        return std::make_unique<Forward>(const_cast<FakeAssetResolver&>(*this));
    }

private:
    std::map<std::string, std::unique_ptr<FakeAsset>> _assets;
};

} // namespace engine::testing
