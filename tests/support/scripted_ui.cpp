/*
 * Records every message-box, file-name and colour question the code under test asks, and answers
 * each one from its own queue, front first. The constructor installs the object as the
 * user-interface service and the destructor removes it, so the object must outlive the questions
 * it is meant to answer.
 */
#include "tests/support/scripted_ui.h"

namespace poremi::test {

ScriptedUserInterface::ScriptedUserInterface() { setUserInterface(this); }

ScriptedUserInterface::~ScriptedUserInterface() { setUserInterface(nullptr); }

QStringList ScriptedUserInterface::texts() const {
    QStringList out;
    for (const Question& q : questions_) out << q.text;
    return out;
}

int ScriptedUserInterface::messageBox(const QString& caption, const QString& text,
                                      const QList<MessageButton>& buttons, int defaultIndex, int cancelIndex) {
    questions_.append({caption, text, buttons, defaultIndex, cancelIndex});
    // Each queued answer is used once. With the queue empty the answer is mrOk, so a test that
    // queues nothing still gets past every message box.
    return answers_.isEmpty() ? mrOk : answers_.takeFirst();
}

std::optional<FileAnswer> ScriptedUserInterface::askFileName(const FileQuestion& question) {
    fileQuestions_.append(question);
    return fileAnswers_.isEmpty() ? std::nullopt : fileAnswers_.takeFirst();
}

std::optional<ColorAnswer> ScriptedUserInterface::askColor(const ColorQuestion& question) {
    colorQuestions_.append(question);
    if (colorAnswers_.isEmpty()) return std::nullopt;
    // A queued nullopt stands for a cancel, just as an empty queue does.
    const std::optional<ColorScript> script = colorAnswers_.takeFirst();
    if (!script) return std::nullopt;
    // The answer starts from the custom colours the question carried. With an index, that one
    // entry is overwritten by the chosen colour; at() throws for an index outside the list.
    ColorAnswer answer{script->color, question.customColors};
    if (script->customIndex) answer.customColors.at(std::size_t(*script->customIndex)) = script->color;
    return answer;
}

}  // namespace poremi::test
