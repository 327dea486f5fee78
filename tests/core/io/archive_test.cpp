/*
 * Compares what the archive writer produces with literal bytes, then reads the same bytes back, so
 * a mistake shared by writer and reader still shows. The last test does the same for the
 * conversion between UTF-8 and Windows-1252.
 */
#include "io/archive.h"

#include <gtest/gtest.h>

#include "io/encoding.h"

namespace zelta {
namespace {

TEST(Archive, ValuesAreLittleEndian) {
  ArchiveWriter w(false);
  w.Word(0x1234);
  w.DWord(0x89ABCDEF);
  w.Float(1.0f);
  // 1.0f is 0x3F800000, hence 00 00 80 3F. The explicit length 10 (2 + 4 + 4) keeps the zero bytes
  // from ending the string.
  EXPECT_EQ(w.bytes(), std::string("\x34\x12\xEF\xCD\xAB\x89\x00\x00\x80\x3F", 10));
  ArchiveReader r(w.bytes());
  EXPECT_EQ(r.Word(), 0x1234);
  EXPECT_EQ(r.DWord(), 0x89ABCDEFu);
  EXPECT_EQ(r.Float(), 1.0f);
  EXPECT_TRUE(r.AtEnd());
}

TEST(Archive, TextLengthPrefixes) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {300, std::string("\xFF\x2C\x01", 3)},
      {65533, std::string("\xFF\xFD\xFF", 3)},
      {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
      {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
  };
  // The lengths sit on both sides of each change of form: 254 still fits one byte, 255 needs FF
  // and a word, and 65534 (0xFFFE) already takes the four-byte form, although a word could hold
  // it.
  for (const Case& c : cases) {
    ArchiveWriter w(false);
    const std::string text(c.length, 'x');
    w.Text(text);
    EXPECT_EQ(w.bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(w.bytes().size(), c.prefix.size() + c.length);
    ArchiveReader r(w.bytes());
    EXPECT_EQ(r.Text(), text);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(Archive, ClassesAndObjectsShareOneIndexCounter) {
  ArchiveWriter w(false);
  w.NewObject("Verein");   // class 1, object 2
  w.NewObject("Verein");   // object 3
  w.NewObject("Spieler");  // class 4, object 5
  w.NewObject("Spieler");  // object 6
  // A repeated class is written as its index with the top bit set: class 1 gives 0x8001, stored as
  // 01 80, and class 4 gives 04 80.
  const std::string expected =
      std::string("\xFF\xFF\x00\x00\x06\x00", 6) + "Verein" + std::string("\x01\x80", 2) +
      std::string("\xFF\xFF\x00\x00\x07\x00", 6) + "Spieler" + std::string("\x04\x80", 2);
  EXPECT_EQ(w.bytes(), expected);
  ArchiveReader r(w.bytes());
  EXPECT_EQ(r.NewObject({"Verein"}), "Verein");
  EXPECT_EQ(r.NewObject({"Verein"}), "Verein");
  EXPECT_EQ(r.NewObject({"Spieler"}), "Spieler");
  EXPECT_EQ(r.NewObject({"Spieler"}), "Spieler");
}

TEST(Archive, LargeIndicesUseTheLongForm) {
  ArchiveWriter w(false);
  w.NewObject("Spiel");  // class 1, object 2
  for (int i = 0; i < 0x7FFF; ++i)
    w.NewObject("Runde");  // class 3, objects 4 .. 0x8002
  w.NewObject("Meldung");  // class 0x8003, beyond the short form
  w.NewObject("Meldung");  // refers to class 0x8003
  const std::string& b = w.bytes();
  // The word 0x7FFF announces the long form; the index follows in four bytes with the top bit set,
  // 0x80008003.
  EXPECT_EQ(b.substr(b.size() - 6), std::string("\xFF\x7F\x03\x80\x00\x80", 6));
  ArchiveReader r(b);
  r.NewObject({"Spiel"});
  // The reader counts indices as it goes, so it must pass through every object before the long
  // reference can resolve.
  for (int i = 0; i < 0x7FFF; ++i)
    r.NewObject({"Runde"});
  r.NewObject({"Meldung"});
  EXPECT_EQ(r.NewObject({"Meldung"}), "Meldung");
  EXPECT_TRUE(r.AtEnd());
}

TEST(Archive, CountsBeyondTheDataAreRefused) {
  // Announces 16 elements with too few bytes left to hold them.
  const std::string data("\x10\x00\x00\x00", 4);  // the reader only looks at the bytes
  ArchiveReader r(data);
  EXPECT_THROW(r.Count(), ArchiveError);
}

TEST(Encoding, Windows1252AndUtf8) {
  std::string cp;
  ASSERT_TRUE(Utf8ToCp1252("Grüße €‚ŸÿA", cp));
  // Split because a hex escape swallows following hex digits, here the e and the A.
  EXPECT_EQ(cp,
            "Gr\xFC\xDF"
            "e \x80\x82\x9F\xFF"
            "A");
  EXPECT_EQ(Cp1252ToUtf8(cp), "Grüße €‚ŸÿA");
  EXPECT_FALSE(Utf8ToCp1252("Łódź", cp));
  EXPECT_FALSE(Utf8ToCp1252("\xC3", cp));  // cut in the middle of a character
  // Covers the byte values Windows-1252 leaves undefined too, such as 0x81: they must survive the
  // round trip.
  std::string all;
  for (int b = 0; b < 256; ++b)
    all.push_back(static_cast<char>(b));
  ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), cp));
  EXPECT_EQ(cp, all);
  EXPECT_TRUE(IsValidUtf8("Łódź"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  // Two bytes for the slash, which fits in one.
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
}

}  // namespace
}  // namespace zelta
