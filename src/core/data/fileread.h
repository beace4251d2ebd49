#pragma once
// What reading one of the program's files answers: read whole, or why not. A file that cannot be
// opened is told apart from a damaged one, and a damaged one says on which line its fault lies.
// The record read comes with the answer: for a damaged file, the values read before its fault
// (a caller decides whether to keep them).

namespace lexi {

enum class ReadFailure {
    None,       // read whole
    CannotOpen, // missing, or not readable
    Damaged,    // read, but not as the program writes it
};

struct ReadOutcome {
    ReadFailure failure = ReadFailure::None;
    int damagedLine = 0; // the line (from 1) where a damaged file's fault lies; 0 otherwise

    bool ok() const { return failure == ReadFailure::None; }
    explicit operator bool() const { return ok(); }
    static ReadOutcome cannotOpen() { return {ReadFailure::CannotOpen, 0}; }
    static ReadOutcome damagedAt(int line) { return {ReadFailure::Damaged, line}; }
};

template <typename Record>
struct FileRead : ReadOutcome {
    Record record;

    // This read with the answer given, the record as it stands.
    FileRead& answer(const ReadOutcome& outcome) {
        static_cast<ReadOutcome&>(*this) = outcome;
        return *this;
    }
};

} // namespace lexi
