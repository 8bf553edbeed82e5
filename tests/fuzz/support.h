// What every fuzz target needs: taking an input apart, a scratch working directory, and a
// check that stops the run (so that libFuzzer keeps the input) when a property is broken.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

// Reports the broken property and aborts.
[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) FuzzCheckFailed(#condition, __FILE__, __LINE__);                         \
    } while (false)

// Reads a fuzz input from the front; what is used up reads as zero bytes.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte();
    // Two bytes, low byte first.
    std::uint16_t number16();
    // The next n bytes, fewer when the input ends.
    std::string bytes(std::size_t n);
    std::string rest();

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The scratch folder of this process, which is also drive A: emptied for each input and the
// working directory while the object lives, so that the program's relative file names land in
// it. The folder itself stays until the process ends: its path, and so VORLEN_DRIVE_A, is set
// once (a new value on every input would grow the environment), and making and removing a
// folder for every input would cost more than the input's own work.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    static QString path();
    // Writes a file; the name is cp1250 text relative to the directory.
    void write(const std::string& name, const std::string& bytes) const;

  private:
    QString previous_;
};
