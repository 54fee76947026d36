// The publisher's side, for tests: a new Ed25519 key pair and signed version files.
#pragma once

#include <string>

#include "formats/signature.h"

namespace freshet::publisher {

class SigningKey {
 public:
  SigningKey();
  ~SigningKey();
  SigningKey(const SigningKey&) = delete;
  const formats::Ed25519Key& Public() const { return public_; }
  formats::Ed25519Signature Sign(std::string_view message) const;
  // The text with its signature section after it.
  std::string SignText(const std::string& text) const;

 private:
  void* secret_ = nullptr;
  formats::Ed25519Key public_{};
};

}  // namespace freshet::publisher
