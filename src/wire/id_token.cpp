/*
 * Makes and checks signed identity tokens of the form key.seconds.signature, with key and
 * signature in hex. The seed yields the key pair, so the same seed gives the same account key each
 * time. The token carries its own public key: a check proves that the holder of the matching
 * secret signed that time, and returns the key as the account's name.
 */
#include "wire/id_token.h"

#include <fmt/core.h>
#include <sodium.h>

#include <cstdint>
#include <stdexcept>

#include "wire/text_rules.h"

namespace torimel::wire {
namespace {

using PublicKey = std::array<unsigned char, crypto_sign_PUBLICKEYBYTES>;
using Signature = std::array<unsigned char, crypto_sign_BYTES>;

// The prefix keeps a signature made for this purpose from serving any other.
std::basic_string<unsigned char> signedBytes(std::string_view claims) {
  const std::string text = fmt::format("torimel-id-token:{}", claims);
  return {text.begin(), text.end()};
}

}  // namespace

std::string makeIdToken(const IdentitySeed& seed, std::chrono::sys_seconds now) {
  startCryptography();
  PublicKey key;
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret;
  crypto_sign_seed_keypair(key.data(), secret.data(), seed.data());

  const std::string claims = fmt::format("{}.{}", toHex(key), now.time_since_epoch().count());
  const auto message = signedBytes(claims);
  Signature signature;
  crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(), secret.data());
  return fmt::format("{}.{}", claims, toHex(signature));
}

std::string accountKeyOf(const IdentitySeed& seed) {
  startCryptography();
  PublicKey key;
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret;
  crypto_sign_seed_keypair(key.data(), secret.data(), seed.data());
  sodium_memzero(secret.data(), secret.size());
  return toHex(key);
}

std::optional<std::string> checkIdToken(std::string_view token, std::chrono::sys_seconds now) {
  startCryptography();
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  PublicKey key;
  Signature signature;
  // With no dot both searches give npos, and with one dot they give the same place, so this
  // comparison refuses both. The key and the signature must also have their exact lengths.
  if (first == last || !fromHex(token.substr(0, first), key) || !fromHex(token.substr(last + 1), signature)) {
    return {};
  }

  const auto seconds = parseNumber<std::int64_t>(token.substr(first + 1, last - first - 1));
  if (!seconds) return {};
  const std::chrono::sys_seconds signedAt{std::chrono::seconds{*seconds}};
  // The window reaches as far ahead as back, so a signer's clock may run fast by up to the
  // lifetime.
  if (signedAt < now - kIdTokenLifetime || signedAt > now + kIdTokenLifetime) return {};

  // Takes the claims as received, up to the last dot, because the signature covers that exact
  // text.
  const auto message = signedBytes(token.substr(0, last));
  if (crypto_sign_verify_detached(signature.data(), message.data(), message.size(), key.data()) != 0)
    return {};
  // Encoded anew in lower case, so the result matches accountKeyOf() even if the token's hex was
  // in capitals.
  return toHex(key);
}

std::string toHex(std::span<const unsigned char> bytes) {
  std::string text(bytes.size() * 2, '\0');
  // The extra one is for the terminating zero that libsodium writes, which lands on the string's
  // own terminator.
  sodium_bin2hex(text.data(), text.size() + 1, bytes.data(), bytes.size());
  return text;
}

bool fromHex(std::string_view text, std::span<unsigned char> bytes) {
  // The length is compared first because decoding alone would accept a shorter text and leave the
  // end of the bytes unset.
  return text.size() == bytes.size() * 2 &&
         sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, nullptr, nullptr) == 0;
}

void startCryptography() {
  // Repeated calls do no harm: libsodium returns 1 when it is already started, and only a negative
  // result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace torimel::wire
