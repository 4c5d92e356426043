// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vex {

// A face index, 0..5. Face 0 is pictured by "face6.jpg" and sits in slot 6.
using Face = std::int16_t;

enum class FaceClass { Low, High, Wild };
inline constexpr std::size_t kFaceClassCount = 3;

inline constexpr Face kWild = 1;
inline constexpr int kFaceCount = 6;
inline constexpr int kReelCount = 5;

struct FaceInfo {
    Face face;
    FaceClass faceClass;
    std::string_view pictureFile;
    int slot;  // 1..6: which ReelSlot of a reel column shows this face
};

inline constexpr std::array<FaceInfo, kFaceCount> kFaces{{
    {0, FaceClass::Low, "face6.jpg", 6},
    {1, FaceClass::Wild, "face1.jpg", 1},
    {2, FaceClass::Low, "face2.jpg", 2},
    {3, FaceClass::High, "face3.jpg", 3},
    {4, FaceClass::High, "face4.jpg", 4},
    {5, FaceClass::Low, "face5.jpg", 5},
}};

// Lookups index the table by face, and a reel's frames step through slots 1 to kFaceCount: a
// row out of its place, or a slot given twice or to no face, must not build.
static_assert([] {
    std::array<bool, kFaceCount> slotTaken{};
    for (std::size_t index = 0; index < kFaces.size(); ++index) {
        const FaceInfo& info = kFaces[index];
        if (info.face != static_cast<Face>(index) || info.slot < 1 || info.slot > kFaceCount) {
            return false;
        }
        bool& taken = slotTaken[static_cast<std::size_t>(info.slot - 1)];
        if (taken) {
            return false;
        }
        taken = true;
    }
    return true;
}());

constexpr const FaceInfo& faceInfo(Face face) { return kFaces[static_cast<std::size_t>(face)]; }
constexpr FaceClass faceClass(Face face) { return faceInfo(face).faceClass; }
constexpr std::string_view pictureFile(Face face) { return faceInfo(face).pictureFile; }
constexpr int slotOf(Face face) { return faceInfo(face).slot; }

// Nothing for a number that is no slot.
constexpr std::optional<Face> faceOfSlot(int slot)
{
    for (const FaceInfo& info : kFaces) {
        if (info.slot == slot) {
            return info.face;
        }
    }
    return std::nullopt;
}

}  // namespace vex
