#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vex::reliability {

// The whole content of a file, empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vex::reliability
