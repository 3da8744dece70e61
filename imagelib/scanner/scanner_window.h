#pragma once
// "SANEからの取込み": one picture from a scanner. The devices are looked for by the scanner
// helper process (network backends are slow) while the window shows; the chosen device's own options
// make the controls (mode, resolution, the area on the bed, drawn over a preview). "取り込み"
// scans once and the window closes with the picture; "中止" stops a scan in progress and
// closes without one. SANE's failures are shown in the program's words and the window stays
// for another try.

#include "platform/sane/scanner.h"
#include "platform/sane/scanner_process.h"

#include <QtGui/QImage>
#include <QtWidgets/QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace poremi {

class ScanAreaView;

class TfrmTwain : public QDialog {
    Q_OBJECT
public:
    // helperPath names the scanner helper process to run.
    explicit TfrmTwain(QWidget* parent = nullptr, const QString& helperPath = scannerHelperPath());
    ~TfrmTwain() override;

    // After OK: the scanned picture.
    const QImage& picture() const { return picture_; }
    // The message shown for a failure, with SANE's own words in it.
    static QString failureMessage(const QString& reason);

    bool isWorking() const;
    void preview();
    void acquire();
    void reject() override;

private:
    void devicesListed(const QList<ScannerDevice>& devices);
    void optionsChanged(const QList<ScannerOption>& options);
    void scanned(const QImage& image, bool preview);
    void failed(const QString& message);
    void setArea(const QRectF& area);
    void updateButtons();

    ScannerProcess* scanner_;
    QComboBox* devices_;
    QComboBox* mode_;
    QComboBox* resolution_;
    QDoubleSpinBox* area_[4];  // left, top, width, height in millimetres
    ScanAreaView* view_;
    QLabel* status_;
    QPushButton* preview_;
    QPushButton* acquire_;
    QList<ScannerOption> options_;
    QImage picture_;
    bool scanning_ = false;
    bool closing_ = false;
};

}  // namespace poremi
