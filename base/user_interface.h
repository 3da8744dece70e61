#pragma once
// Every modal question of the program goes through this service, so that tests and
// command-line runs answer without blocking. The application installs the widget
// implementation; without one, a non-interactive service answers.

#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <optional>

namespace poremi {

// Button codes of message boxes (one byte each in the button lists).
enum class MessageButton : std::uint8_t {
    Ok = 1, Cancel = 2, Help = 3, Yes = 4, No = 5, Close = 6, Abort = 7, Retry = 8, Ignore = 9, All = 10
};

// Standard modal results.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11
};

ModalResult modalResultOf(MessageButton button);

// A question for a file name. The filter is a list of "description|patterns" pairs, the
// patterns separated by ";".
struct FileQuestion {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString filter;
    int filterIndex = 1;       // the filter offered first, counted from 1
    QString defaultExtension;  // without the dot; added to a name typed without one
    QString fileName;          // proposed name (with or without folder); the folder chosen first
    QString folder;            // where the dialog starts when the name has no folder
    bool overwritePrompt = false;
};

struct FileAnswer {
    QString fileName;
    int filterIndex = 1;  // the filter chosen, counted from 1
};

// A question for a colour (colours as 0x00BBGGRR), with the sixteen custom colours the
// dialog offers; the answer carries them back as the user left them.
struct ColorQuestion {
    QString title;
    std::uint32_t color = 0;
    std::array<std::uint32_t, 16> customColors{};
};

struct ColorAnswer {
    std::uint32_t color = 0;
    std::array<std::uint32_t, 16> customColors{};
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows text with the buttons; defaultIndex names the default button and cancelIndex the
    // one that answers Esc. Returns the modal result of the button chosen.
    virtual int messageBox(const QString& caption, const QString& text, const QList<MessageButton>& buttons,
                           int defaultIndex, int cancelIndex) = 0;

    // Asks for a file name; none when the user cancels. Without a person to ask, none.
    virtual std::optional<FileAnswer> askFileName(const FileQuestion& question);

    // Asks for a colour; none when the user cancels. Without a person to ask, none.
    virtual std::optional<ColorAnswer> askColor(const ColorQuestion& question);

    // The caption of the program's own messages; empty until the application names itself.
    const QString& applicationName() const { return applicationName_; }
    void setApplicationName(const QString& name) { applicationName_ = name; }
    // Shows text under the application's name with one OK button.
    void showMessage(const QString& text);

private:
    QString applicationName_;
};

// The service in use; never null.
UserInterface& userInterface();
// Installs a service (not owned); nullptr restores the non-interactive one.
void setUserInterface(UserInterface* service);

// Answers without asking: prints the text to standard error and chooses the Esc button
// (the safe answer), or the default button when there is no Esc button.
class NonInteractiveUserInterface final : public UserInterface {
public:
    int messageBox(const QString& caption, const QString& text, const QList<MessageButton>& buttons,
                   int defaultIndex, int cancelIndex) override;
};

}  // namespace poremi
