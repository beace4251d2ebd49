#pragma once
// Level files "Niveau<n>.mot": a 25-character title then 5-character word records (number padded
// with blanks, fifth character "*" for an optional word), mandatory words first, no line breaks.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace lexi {

inline constexpr int kLevelTitle = 25;

QByteArray levelFileName(int level); // "Niveau7.mot"

struct LevelContent {
    QByteArray title;           // trimmed
    std::vector<int> mandatory; // word numbers
    std::vector<int> optional;
};

QByteArray levelBytes(const LevelContent& level);
// The editor's reading: each record gives its number and kind; a record whose number field is
// blank, negative or not below wordCount is ignored.
LevelContent parseLevel(const QByteArray& file, int wordCount);

// Whether a level file can be the program's: every whole record is a word number (digits then
// blanks) below the number of sentences, followed by a blank or "*", as the level editor and the
// generator write them. A title alone (an empty level) is sound; a file damaged in place is not.
bool levelFileIsSound(const QByteArray& file, int sentenceCount);

// The identification card shows a button for a level with at least five mandatory words.
bool levelQualifiesForButton(const QByteArray& file);
// The message panel lists a level of at least 120 characters whose first 80 do not end with an
// optional record.
bool levelQualifiesForPanel(const QByteArray& file);

std::optional<QByteArray> readLevelFile(const QString& appFolder, int level);
bool writeLevelFile(const QString& appFolder, int level, const LevelContent& content);

} // namespace lexi
