/*
 * Checks SHA-256 digests against known values, and the device identifier that is made for an
 * application name.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/DeviceId.h"
#include "engine/platform/Sha256.h"

namespace {

TEST(Sha256Test, MatchesTheStandardVectors) {
  struct Case {
    std::string input;
    const char* digest;
  };
  // Padding adds at least 9 bytes, a marker and an 8-byte length, to blocks of 64: 56 + 9 = 65
  // needs a second block.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
}

TEST(DeviceIdTest, IsStablePerApplicationAndHidesTheMachineId) {
  const std::string a = engine::DeviceUniqueIdentifier("StrandRush");
  if (a.empty()) GTEST_SKIP() << "this machine has no /etc/machine-id";
  EXPECT_EQ(a, engine::DeviceUniqueIdentifier("StrandRush"));
  EXPECT_NE(a, engine::DeviceUniqueIdentifier("OtherGame"));
  // Extraction stops before the line ending; with it in the string, the search below could never
  // match.
  std::ifstream in("/etc/machine-id");
  std::string machine;
  in >> machine;
  EXPECT_EQ(a.find(machine), std::string::npos);
}

}  // namespace
