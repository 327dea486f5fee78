// The object archive of the tournament file: little-endian values, length-prefixed texts,
// counted object lists, and class tags that share one index counter with the objects.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// What the reader itself finds wrong with the bytes. The file layer words each one; this layer
// knows no program texts.
enum class ArchiveFault {
  kNone,
  kTruncated,      // the file ends too early
  kUnknownClass,   // a class name the reader does not know
  kWrongSchema,    // a class with a schema other than 0
  kWrongClass,     // an object of another class than expected
  kBadReference,   // an object reference to nothing read before
  kBadUtf8,        // a text that is not valid UTF-8
  kBadTextLength,  // a text length form the reader does not know
};

// What is wrong with a file being read: a text id (or the reader's own fault) with its
// arguments, localised by the caller.
class ArchiveError : public std::exception {
 public:
  ArchiveError(int textId, std::vector<std::string> args) : textId(textId), args(std::move(args)) {}
  ArchiveError(ArchiveFault fault, std::vector<std::string> args)
      : textId(0), fault(fault), args(std::move(args)) {}
  const char* what() const noexcept override { return "damaged tournament file"; }
  int textId;  // 0 for a fault of the reader
  ArchiveFault fault = ArchiveFault::kNone;
  std::vector<std::string> args;
};

class ArchiveWriter {
 public:
  // utf8: texts are written in UTF-8 instead of Windows-1252.
  explicit ArchiveWriter(bool utf8) : utf8_(utf8) {}

  void Byte(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void Word(std::uint16_t v);
  void DWord(std::uint32_t v);
  void Float(float v);
  void Reserved(int words);
  void Text(std::string_view utf8);
  void Count(std::size_t n);
  // Starts a new object of the class: the class itself the first time, its index afterwards.
  // With `object`, the object's index is remembered for later references to it.
  void NewObject(const char* className, const void* object = nullptr);
  // A reference in an object list to an object written before: its index (0 for none, and
  // for an object this archive has not written).
  void Reference(const void* object);
  void NullObject() { Word(0); }

  // Some text had no Windows-1252 form (only in Windows-1252 mode).
  bool lossy() const { return lossy_; }
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
  bool utf8_;
  bool lossy_ = false;
  std::uint32_t nextIndex_ = 1;
  std::map<std::string, std::uint32_t, std::less<>> classIndex_;
  std::map<const void*, std::uint32_t> objectIndex_;
};

class ArchiveReader {
 public:
  explicit ArchiveReader(std::string_view data) : data_(data) {}

  void SetUtf8(bool utf8) { utf8_ = utf8; }
  bool utf8() const { return utf8_; }

  std::uint8_t Byte();
  std::uint16_t Word();
  std::int16_t SignedWord() { return static_cast<std::int16_t>(Word()); }
  std::uint32_t DWord();
  float Float();
  void Reserved(int words);
  // The text's bytes as stored, and their UTF-8 form in the file's encoding.
  std::string RawText();
  std::string Decode(std::string_view raw) const;
  std::string Text() { return Decode(RawText()); }
  // An object-list count, checked against what is left of the file.
  std::size_t Count();
  // Reads the start of a new object, which must be of one of the allowed classes; returns the
  // class name.
  std::string NewObject(std::initializer_list<std::string_view> allowed);
  // Remembers the object just started with NewObject, so that later references can find it.
  void Remember(void* object);
  // A reference in an object list to an object read before, which must be of the class;
  // none for 0.
  void* Reference(std::string_view className);

  std::size_t position() const { return pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }
  [[noreturn]] static void Fail(int textId, std::vector<std::string> args = {});
  [[noreturn]] static void Fail(ArchiveFault fault, std::vector<std::string> args = {});

 private:
  void Need(std::size_t n);

  std::string_view data_;
  std::size_t pos_ = 0;
  bool utf8_ = false;
  std::uint32_t nextIndex_ = 1;
  std::map<std::uint32_t, std::string> classByIndex_;
  struct Remembered {
    void* object;
    std::string className;
  };
  std::map<std::uint32_t, Remembered> objectByIndex_;
  std::string lastClass_;  // the class of the object NewObject read last
};

}  // namespace zelta
