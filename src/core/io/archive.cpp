/*
 * Encodes and decodes the building blocks of the tournament file: numbers, texts, counts and
 * tagged objects. ArchiveWriter appends to a string; ArchiveReader moves a position through the
 * bytes and throws ArchiveError when they do not fit. Both number classes and objects in step
 * through NewObject, so references resolve only if the objects are read in the order in which they
 * were written. The reader keeps a view and no copy, so the bytes must outlive it.
 */
#include "io/archive.h"

#include <algorithm>
#include <cstring>

#include "io/encoding.h"

namespace zelta {

namespace {

// The first word of an object tells its form: 0xFFFF brings a new class name, 0x8000 plus an index
// names a class seen before, and a smaller value refers to an object. 0x7FFF announces a 32-bit
// index, whose top bit again marks a class.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;

// Classes that appear as objects in a tournament file.
constexpr std::string_view kKnownClasses[] = {
    "Verein",          "Spieler",     "Diszi",     "Meldung",      "Runde",
    "RundeMitMeldung", "RundeGruppe", "RundePool", "RundeSchweiz", "Spiel"};

bool Known(std::string_view name) {
  return std::find(std::begin(kKnownClasses), std::end(kKnownClasses), name) !=
         std::end(kKnownClasses);
}

std::string Join(std::initializer_list<std::string_view> names) {
  std::string s;
  for (std::string_view n : names) {
    if (!s.empty()) s += ", ";
    s += n;
  }
  return s;
}

}  // namespace

void ArchiveWriter::Word(std::uint16_t v) {
  Byte(static_cast<std::uint8_t>(v & 0xFF));
  Byte(static_cast<std::uint8_t>(v >> 8));
}

void ArchiveWriter::DWord(std::uint32_t v) {
  Word(static_cast<std::uint16_t>(v & 0xFFFF));
  Word(static_cast<std::uint16_t>(v >> 16));
}

void ArchiveWriter::Float(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  DWord(bits);
}

void ArchiveWriter::Reserved(int words) {
  for (int i = 0; i < words; ++i)
    Word(0);
}

void ArchiveWriter::Text(std::string_view utf8) {
  std::string cp;
  std::string_view bytes = utf8;
  if (!utf8_) {
    // The converted bytes are still written, so output with lossy() set is incomplete as text;
    // StoreTournament replaces it with a UTF-8 version.
    if (!Utf8ToCp1252(utf8, cp)) lossy_ = true;
    bytes = cp;
  }
  const std::size_t n = bytes.size();
  // The length counts bytes after conversion. 254 fits the single byte, 255 becomes FF FF 00 and
  // 300 becomes FF 2C 01. 0xFFFE already takes the 32-bit form, because RawText refuses it as a
  // 16-bit length.
  if (n < 255) {
    Byte(static_cast<std::uint8_t>(n));
  } else if (n < 0xFFFE) {
    Byte(0xFF);
    Word(static_cast<std::uint16_t>(n));
  } else {
    Byte(0xFF);
    Word(0xFFFF);
    DWord(static_cast<std::uint32_t>(n));
  }
  out_.append(bytes);
}

void ArchiveWriter::Count(std::size_t n) {
  if (n < 0xFFFF) {
    Word(static_cast<std::uint16_t>(n));
  } else {
    Word(0xFFFF);
    DWord(static_cast<std::uint32_t>(n));
  }
}

void ArchiveWriter::NewObject(const char* className, const void* object) {
  // A class takes an index of its own when it first appears. The first Verein makes the class 1
  // and the object 2; the second is written as tag 0x8001 and becomes object 3.
  auto it = classIndex_.find(std::string_view(className));
  if (it == classIndex_.end()) {
    Word(kNewClassTag);
    Word(0);  // schema
    const std::size_t len = std::strlen(className);
    Word(static_cast<std::uint16_t>(len));
    out_.append(className, len);
    classIndex_.emplace(className, nextIndex_++);
  } else if (it->second < kBigObjectTag) {
    Word(static_cast<std::uint16_t>(kClassTag | it->second));
  } else {
    // Index 0x7FFF has to use the long form too: combined with kClassTag it would give 0xFFFF, the
    // tag of a new class.
    Word(kBigObjectTag);
    DWord(kBigClassTag | it->second);
  }
  if (object) objectIndex_[object] = nextIndex_;
  ++nextIndex_;  // the object's own index
}

void ArchiveWriter::Reference(const void* object) {
  // Null is never registered by NewObject, so it falls out of this lookup as 0.
  const auto it = objectIndex_.find(object);
  const std::uint32_t index = it == objectIndex_.end() ? 0 : it->second;
  if (index < kBigObjectTag) {
    Word(static_cast<std::uint16_t>(index));
  } else {
    Word(kBigObjectTag);
    DWord(index);
  }
}

void ArchiveReader::Fail(int textId, std::vector<std::string> args) {
  throw ArchiveError(textId, std::move(args));
}

void ArchiveReader::Fail(ArchiveFault fault, std::vector<std::string> args) {
  throw ArchiveError(fault, std::move(args));
}

void ArchiveReader::Need(std::size_t n) {
  // pos_ never passes the end, so the subtraction cannot wrap, while pos_ + n might for a huge
  // length taken from the file.
  if (data_.size() - pos_ < n) Fail(ArchiveFault::kTruncated, {std::to_string(data_.size())});
}

std::uint8_t ArchiveReader::Byte() {
  Need(1);
  return static_cast<std::uint8_t>(data_[pos_++]);
}

std::uint16_t ArchiveReader::Word() {
  Need(2);
  const auto lo = static_cast<std::uint8_t>(data_[pos_]);
  const auto hi = static_cast<std::uint8_t>(data_[pos_ + 1]);
  pos_ += 2;
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t ArchiveReader::DWord() {
  const std::uint32_t lo = Word();
  const std::uint32_t hi = Word();
  return lo | (hi << 16);
}

float ArchiveReader::Float() {
  const std::uint32_t bits = DWord();
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void ArchiveReader::Reserved(int words) {
  // The spare words are skipped without looking at their values.
  Need(2 * static_cast<std::size_t>(words));
  pos_ += 2 * static_cast<std::size_t>(words);
}

std::string ArchiveReader::RawText() {
  const std::size_t at = pos_;
  std::size_t n = Byte();
  if (n == 0xFF) {
    n = Word();
    if (n == 0xFFFF) {
      n = DWord();
    } else if (n == 0xFFFE) {
      Fail(ArchiveFault::kBadTextLength, {std::to_string(at)});
    }
  }
  // Checked before the copy, so a false 32-bit length fails here and no memory is requested for
  // it.
  Need(n);
  std::string s(data_.substr(pos_, n));
  pos_ += n;
  return s;
}

std::string ArchiveReader::Decode(std::string_view raw) const {
  if (!utf8_) return Cp1252ToUtf8(raw);
  // The position reported is where the reader stands now, which for Text() is just behind the
  // faulty text.
  if (!IsValidUtf8(raw)) Fail(ArchiveFault::kBadUtf8, {std::to_string(pos_)});
  return std::string(raw);
}

std::size_t ArchiveReader::Count() {
  std::size_t n = Word();
  // Keeps the callers' loops from starting on a false count: with 12 bytes left, 6 passes and 7 is
  // refused.
  if (n == 0xFFFF) n = DWord();
  // Every element takes at least two bytes; a larger count cannot be right.
  if (n > (data_.size() - pos_) / 2) Fail(ArchiveFault::kTruncated, {std::to_string(data_.size())});
  return n;
}

std::string ArchiveReader::NewObject(std::initializer_list<std::string_view> allowed) {
  const std::size_t at = pos_;
  const std::uint16_t tag = Word();
  std::string name;
  if (tag == kNewClassTag) {
    const std::uint16_t schema = Word();
    const std::uint16_t len = Word();
    Need(len);
    name.assign(data_.substr(pos_, len));
    pos_ += len;
    if (!Known(name)) Fail(ArchiveFault::kUnknownClass, {Cp1252ToUtf8(name)});
    if (schema != 0) Fail(ArchiveFault::kWrongSchema, {name, std::to_string(schema)});
    // The class takes its index before the object does, just as in the writer.
    classByIndex_[nextIndex_++] = name;
  } else {
    std::uint32_t classIndex = 0;
    if (tag == kBigObjectTag) {
      const std::uint32_t big = DWord();
      if (!(big & kBigClassTag))
        Fail(ArchiveFault::kBadReference, {std::to_string(big), std::to_string(at)});
      classIndex = big & ~kBigClassTag;
    } else if (tag & kClassTag) {
      classIndex = tag & ~kClassTag;
    } else {
      // Null or a reference to an object read before: neither belongs in a list of records.
      Fail(ArchiveFault::kBadReference, {std::to_string(tag), std::to_string(at)});
    }
    // Objects and classes share the counter but not the map, so the index of an object used as a
    // class index is not found here.
    auto it = classByIndex_.find(classIndex);
    if (it == classByIndex_.end())
      Fail(ArchiveFault::kBadReference, {std::to_string(classIndex), std::to_string(at)});
    name = it->second;
  }
  if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
    Fail(ArchiveFault::kWrongClass, {name, Join(allowed)});
  lastClass_ = name;
  // Counted even for objects that are never remembered; otherwise all later indexes would differ
  // from the writer's.
  ++nextIndex_;  // the object's own index
  return name;
}

void ArchiveReader::Remember(void* object) {
  // NewObject has already moved the counter on, so the object just started is one below it.
  objectByIndex_[nextIndex_ - 1] = {object, lastClass_};
}

void* ArchiveReader::Reference(std::string_view className) {
  const std::size_t at = pos_;
  std::uint32_t index = Word();
  if (index == 0) return nullptr;
  if (index == kBigObjectTag) {
    index = DWord();
    // The top bit would make this a class index, which cannot stand for an object.
    if (index & kBigClassTag)
      Fail(ArchiveFault::kBadReference, {std::to_string(index), std::to_string(at)});
  } else if (index & kClassTag) {
    // A new object where a reference to one read before belongs.
    Fail(ArchiveFault::kBadReference, {std::to_string(index), std::to_string(at)});
  }
  const auto it = objectByIndex_.find(index);
  if (it == objectByIndex_.end())
    Fail(ArchiveFault::kBadReference, {std::to_string(index), std::to_string(at)});
  // The caller gets a bare void*, so comparing the class name is what guards its cast to the wrong
  // type.
  if (it->second.className != className)
    Fail(ArchiveFault::kWrongClass, {it->second.className, std::string(className)});
  return it->second.object;
}

}  // namespace zelta
