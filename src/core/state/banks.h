#pragma once
// The data folder's word bank (which picture goes with which word) and sentence bank, whole, as
// Windows-1252 bytes. The start-up reads both; the sentence editor replaces the sentences when it
// saves them. Everything else only reads them.
#include <QByteArray>

namespace lexi {

struct Banks {
    QByteArray WordBankText;
    QByteArray SentenceBankText;
};

Banks& banks();

} // namespace lexi
