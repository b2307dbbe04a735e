#include "data/player_data_vo.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "data/general_utils_script.h"
#include "data/local_storage.h"
#include "data/simple_aes.h"
#include "data/value_text.h"
#include "engine/log/log.h"
#include "shell/app_configuration_script.h"

namespace game {
namespace {

void AppendValue(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

// pugixml may deliver the document in several pieces, so each write appends to what is already
// there.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

pugi::xml_node RequireChild(pugi::xml_node parent, const char* name) {
    pugi::xml_node child = parent.child(name);
    // A missing child comes back as an empty handle that tests false. Without this check a foreign
    // document would look like one whose values are all absent, and would load as a success.
    if (!child) {
        throw std::runtime_error(std::string("The save document has no \"") + name + "\" element");
    }
    return child;
}

void WarnDamaged(std::string_view message) {
    engine::Log::Warning("Error loading data, using default data (" + std::string(message) + ")");
}

// A damaged or edited file must not send the flow to a screen that does not exist.
void RequireKnownScreen(std::int32_t& screen) {
    // Both bounds are valid values: -1 passes silently as "no progress" and 13 passes, while 14 is
    // reset to -1.
    if (screen >= PlayerDataVO::kNoScreen && screen <= PlayerDataVO::kLastScreen) return;
    engine::Log::Warning("Saved screen " + std::to_string(screen) +
                         " does not exist; starting without progress");
    screen = PlayerDataVO::kNoScreen;
}

// An edited screen index such as "5.5" or "0x5" reads as 0; the player
// should learn why the progress went.
void WarnUnlessWholeNumber(pugi::xml_node element) {
    if (!element) return;
    const std::string text = GeneralUtilsScript::ElementText(element);
    if (value_text::ParseInteger<std::int32_t>(text)) return;
    engine::Log::Warning(std::string("Saved ") + element.name() + " '" + text +
                         "' is not a whole screen number; using 0");
}

// Every digit of a float, so that a value just past a bound does not show as it.
std::string ShownValue(float value) {
    return value_text::FormatNumber(value, 9);
}

// The sliders and the mixer know only 0..1: an edited or damaged value is
// brought into that range (a value that is not a number, to silence).
void RequireVolume(float& volume, const char* field) {
    // NaN fails both comparisons and so goes on to the repair, where it needs its own case because
    // clamping has no order to place it by. Otherwise the nearer bound is used: 1.7 becomes 1 and
    // -0.2 becomes 0.
    if (volume >= 0.0f && volume <= 1.0f) return;
    const float kept = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    engine::Log::Warning(std::string("Saved ") + field + " " + ShownValue(volume) +
                         " is outside 0..1; using " + value_text::FormatDecimal(kept));
    volume = kept;
}

// The total only grows from what was saved, so it must start from a real time.
void RequirePlayTime(float& seconds) {
    // Infinity would pass the sign test alone, and no time added later could ever bring it back to
    // a real total.
    if (std::isfinite(seconds) && seconds >= 0.0f) return;
    engine::Log::Warning("Saved totalGameTimePlayed " + ShownValue(seconds) +
                         " is not a play time; using 0");
    seconds = 0.0f;
}

}  // namespace

std::string PlayerDataVO::ToXmlText() const {
    using namespace value_text;
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("root").append_child("general");
    // The version comes from the build's configuration, not from the record, so an older save
    // carries the current number once it is written again.
    AppendValue(node, "dbVersion", std::to_string(AppConfigurationScript::DBVersion));
    AppendValue(node, "isFirstTime", FormatBool(general.isFirstTime));
    AppendValue(node, "musicVolume", FormatDecimal(general.musicVolume));
    AppendValue(node, "totalGameTimePlayed", FormatDecimal(general.totalGameTimePlayed));
    AppendValue(node, "lastScreenPlayed", std::to_string(general.lastScreenPlayed));
    AppendValue(node, "soundsVolume", FormatDecimal(general.soundsVolume));
    StringWriter writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.text;
}

void PlayerDataVO::ReadXmlText(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw std::runtime_error(std::string("XML error: ") + parsed.description() + " at offset " +
                                 std::to_string(parsed.offset));
    }
    const pugi::xml_node node = RequireChild(RequireChild(document, "root"), "general");
    // "dbVersion" is never compared: every version so far reads the same way.
    using Utils = GeneralUtilsScript;
    Utils::setBoolValue(node.child("isFirstTime"), general.isFirstTime, general.isFirstTime);
    Utils::setFloatValue(node.child("musicVolume"), general.musicVolume, general.musicVolume);
    Utils::setFloatValue(node.child("totalGameTimePlayed"), general.totalGameTimePlayed,
                         general.totalGameTimePlayed);
    Utils::setIntlValue(node.child("lastScreenPlayed"), general.lastScreenPlayed,
                        general.lastScreenPlayed);
    WarnUnlessWholeNumber(node.child("lastScreenPlayed"));
    RequireKnownScreen(general.lastScreenPlayed);
    Utils::setFloatValue(node.child("soundsVolume"), general.soundsVolume, general.soundsVolume);
    RequireVolume(general.musicVolume, "musicVolume");
    RequirePlayTime(general.totalGameTimePlayed);
    RequireVolume(general.soundsVolume, "soundsVolume");
}

std::string PlayerDataVO::ConvertToXMLStr() const {
    // TryLoadFromString must decipher with this same constant; changing it makes existing saves
    // unreadable.
    return SimpleAES::EncryptStringAES(ToXmlText(), AppConfigurationScript::SCREEN_SIZE_MAX);
}

std::optional<std::string> PlayerDataVO::TryLoadFromString(std::string_view XMLStrEnc) {
    try {
        ReadXmlText(
            SimpleAES::DecryptStringAES(XMLStrEnc, AppConfigurationScript::SCREEN_SIZE_MAX));
    } catch (const std::exception& error) {
        // The message is copied into the returned string, so it outlives the exception.
        return error.what();
    }
    engine::Log::Info("Data loaded");
    return std::nullopt;
}

bool PlayerDataVO::LoadFromString(std::string_view XMLStrEnc) {
    const std::optional<std::string> failure = TryLoadFromString(XMLStrEnc);
    if (failure) WarnDamaged(*failure);
    return !failure;
}

PlayerDataVO::LoadOutcome PlayerDataVO::LoadFromStorage() {
    std::optional<std::string> failure;
    try {
        const std::string text = LocalStorage::LoadPlayerData();
        // Empty text means only that there is no file: LoadPlayerData throws for a file that is
        // empty, which the catch below turns into a damaged save.
        if (text.empty()) return LoadOutcome::NoSavedData;
        failure = TryLoadFromString(text);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure) return LoadOutcome::Loaded;
    // The defaults replace the file in the first frame; the player, or a bug
    // report, keeps what was there.
    LocalStorage::KeepDamagedFileAtNextSave();
    WarnDamaged(*failure + "; the file is kept as " +
                LocalStorage::GetDamagedFile().filename().string());
    return LoadOutcome::Damaged;
}

void PlayerDataVO::SaveToStorage() const {
    std::string cipherText;
    try {
        cipherText = ConvertToXMLStr();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Save error: ") + error.what());
        // With no cipher text there is nothing to write, and leaving here keeps the existing save
        // file untouched.
        return;
    }
    LocalStorage::SavePlayerData(cipherText);
}

}  // namespace game
