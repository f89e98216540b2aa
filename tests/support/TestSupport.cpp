#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace testsupport
{
std::filesystem::path AssetsDir()
{
    return CINDRAKE_ASSETS_DIR;
}

std::filesystem::path SourceDir()
{
    return CINDRAKE_SOURCE_DIR;
}

TempWorkDir::TempWorkDir(bool withAssets)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "cindrake-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path = pattern;
    if (withAssets)
        std::filesystem::create_directory_symlink(AssetsDir(), path / "Assets");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
}

TempWorkDir::~TempWorkDir()
{
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(path, ec);
}

CaptureOutput::CaptureOutput() : oldOut(std::cout.rdbuf(out.rdbuf())), oldErr(std::cerr.rdbuf(err.rdbuf())) {}

CaptureOutput::~CaptureOutput()
{
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const std::string& data)
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << data;
}
} // namespace testsupport
