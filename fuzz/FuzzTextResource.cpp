// A text resource with any content and any name asked for: the content comes back whole (or empty
// past the bound), no name reaches a file outside the asset folder, and the nickname list read from it
// holds only names the game can show and save.
#include "data/PlayerName.h"
#include "platform/core/Log.h"
#include "platform/services/TextResources.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/Utf8.h"
#include "ui/level/NicknameGenerator.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {
std::filesystem::path g_assets;
constexpr std::string_view kOutside = "a file beside the asset folder";
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder of its own holds the one resource; a file beside it is what no name may reach.
    const std::filesystem::path root = Engine::CreatePrivateTemporaryDirectory("frostshot-fuzz-text-");
    g_assets = root / "assets";
    std::filesystem::create_directory(g_assets);
    Engine::WriteFileAtomically(root / "secret.txt", kOutside, nullptr, false);
    Engine::AssetDirectory::Set(g_assets);
    Engine::Log::SetLevel(Engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is the name asked for, the rest the resource's text.
    const std::size_t newline = input.find('\n');
    const std::string name(input.substr(0, newline));
    const std::string_view content = newline == std::string_view::npos ? "" : input.substr(newline + 1);
    Engine::WriteFileAtomically(g_assets / "nicknames.txt", content, nullptr, false);
    const std::string resource = Engine::TextResources::Load("nicknames");
    if (resource != content) std::abort();
    for (const std::string& name :
         Kestro::Scene::MainScene::UI::NicknameGenerator::ParseNicknames(resource)) {
        if (name.empty() || !Engine::IsValidUtf8(name) || name.find_first_of("\r\n") != std::string::npos)
            std::abort();
        if (Engine::Utf8::CodepointCount(name) > Kestro::kPlayerNameMaxCharacters) std::abort();
        if (name.front() == ' ' || name.back() == ' ') std::abort();
    }
    // Only the one resource there is can be read, whatever the name asked for.
    const std::string read = Engine::TextResources::Load(name);
    if (name != "nicknames" && !read.empty() && read != content) std::abort();
    if (name != "nicknames" && read == kOutside) std::abort();
    return 0;
}
