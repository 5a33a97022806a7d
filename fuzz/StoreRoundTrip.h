#pragma once
// The store-file round trip every store target shares: any bytes as the file (and, after a 0xFF
// byte, as its last good copy) are opened, used, saved and reopened. The store must never crash,
// must keep the bytes it could not read (moved aside, byte for byte), and must read back exactly
// what it saved.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace sc {
class SettingsStore;
}

namespace fuzz {

// What a target does with the opened store: read its keys the way the game does and write some.
// At least one write must change a value, so that a save happens. It may hand the store to a
// slot while it works, but gives it back.
using StoreUse = std::function<void(std::unique_ptr<sc::SettingsStore>& store)>;

// One input through fileName in this target's scratch folder (name: the target's).
void storeRoundTrip(const std::uint8_t* data, std::size_t size, const char* name,
                    std::string_view fileName, const StoreUse& use);

}  // namespace fuzz
