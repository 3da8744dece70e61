#pragma once
// The small window an album CSV export or import runs in: "処理中です・・・" and a bar. Once shown
// it runs its work, then tells the user whether it succeeded and closes.

#include <QtWidgets/QDialog>
#include <functional>

class QProgressBar;

namespace poremi {

class TfrmCsvProgress : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Export, Import };
    // The work sets the range and position and, when everything went well, the success flag;
    // an error it raises ends it unsuccessfully, its message told after the failure text.
    using Work = std::function<void(TfrmCsvProgress& progress)>;

    TfrmCsvProgress(Mode mode, Work work, QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setPosition(int position);
    void setSucceeded(bool succeeded) { succeeded_ = succeeded; }
    // A further line for the final message (what the user should know about the result).
    void setNote(const QString& note) { note_ = note; }

    bool succeeded() const { return succeeded_; }
    int position() const;
    int maximum() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void run();

    Mode mode_;
    Work work_;
    QProgressBar* bar_ = nullptr;
    bool started_ = false;
    bool succeeded_ = false;
    QString note_;
};

}  // namespace poremi
