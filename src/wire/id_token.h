// The ID token of a game-services account: "KEY.TIME.SIGNATURE", where KEY is the account's Ed25519 public
// key and TIME the moment of signing. The game makes it and the service checks it.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torimel::wire {

// The secret from which an account's key pair follows.
using IdentitySeed = std::array<unsigned char, 32>;

// A token holds this long after its signing, and as long before it, since no two clocks agree.
inline constexpr std::chrono::minutes kIdTokenLifetime{10};

std::string makeIdToken(const IdentitySeed& seed, std::chrono::sys_seconds now);

// The account's public key, in hexadecimal, as checkIdToken returns it.
std::string accountKeyOf(const IdentitySeed& seed);

// Returns the public key, in hexadecimal, if the token is well signed and holds at `now`.
std::optional<std::string> checkIdToken(std::string_view token, std::chrono::sys_seconds now);

std::string toHex(std::span<const unsigned char> bytes);

// Fails unless the text fills `bytes` exactly.
bool fromHex(std::string_view text, std::span<unsigned char> bytes);

// Readies the cryptography library; call it before any other use of that library.
void startCryptography();

}  // namespace torimel::wire
