#pragma once
// The speaker of the lesson screen: reads a sentence aloud in French when the machine can.
//
// The system's speech service may be slow to answer, or never answer (a service stuck on a machine
// without sound), so nothing here ever waits on it: the program's speaker talks to it from a thread
// of its own and only reports, later, whether a French voice is there. Until it says so, and for
// good once the service has failed, the speaker is not offered.
#include <QObject>
#include <QString>

namespace lexi::ui {

class SentenceSpeaker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts looking for a French voice, once; availableChanged gives the answer.
    virtual void prepare() = 0;
    virtual bool available() const = 0;
    // Says the sentence, cutting short whatever was being said.
    virtual void say(const QString& sentence) = 0;
    virtual void stop() = 0;

signals:
    void availableChanged(bool available);
};

// The program's speaker (the system's speech service), created on first use; or the one a test
// installed.
SentenceSpeaker& sentenceSpeaker();
// Installs a speaker (not owned); nullptr goes back to the program's.
void setSentenceSpeaker(SentenceSpeaker* speaker);

// A speaker on the speech engine `engine` of Qt's text-to-speech ("speechd" in the program); an
// engine the machine lacks gives a speaker that is never available.
SentenceSpeaker* makeSystemSpeaker(const QString& engine);

} // namespace lexi::ui
