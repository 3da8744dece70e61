/*
 * A dialog that drives a ScannerProcess through a scan. The constructor builds the controls and
 * asks for devices, devicesListed opens the remembered or first device, and optionsChanged
 * rebuilds the mode, resolution and area controls from that device's options. Edits in any control
 * go back as option changes; preview and acquire start scans whose results arrive in scanned or
 * failed. scanning_ and closing_ let reject cancel a running scan and close only after the reply.
 * updateButtons follows each step so that controls are enabled only while options are known and
 * the process is idle.
 */
#include "imagelib/scanner/scanner_window.h"

#include "base/user_interface.h"
#include "imagelib/scanner/scan_area_view.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <optional>

namespace poremi {
namespace {

// The device chosen last, offered first next time while the program runs.
QString& lastDevice() {
    // The value is a function-local static, so it lasts for the whole run and is shared by every
    // window.
    static QString device;
    return device;
}

const ScannerOption* findOption(const QList<ScannerOption>& options, const QString& name) {
    for (const ScannerOption& option : options)
        if (option.name == name && option.active) return &option;
    return nullptr;
}

// The resolutions offered: the device's list, or the usual ones its range allows.
QList<double> resolutionsOf(const ScannerOption& option) {
    if (!option.numbers.isEmpty()) return option.numbers;
    QList<double> values;
    // Without a device list, each standard dpi is kept when there is no range or the range holds
    // it; a range of 50–600, for example, keeps 75 through 600 and drops 1200.
    for (double dpi : {75.0, 100.0, 150.0, 200.0, 300.0, 400.0, 600.0, 1200.0})
        if (!option.hasRange || (dpi >= option.minimum && dpi <= option.maximum)) values.append(dpi);
    const double current = option.value.toDouble();
    // The device's current value is added when it is not a standard one, and the list re-sorted so
    // the combo can select it; for example, 250 lands between 200 and 300.
    if (current > 0 && !values.contains(current)) {
        values.append(current);
        std::sort(values.begin(), values.end());
    }
    return values;
}

}  // namespace

QString TfrmTwain::failureMessage(const QString& reason) {
    // The reason replaces %1 at the end of the fixed text.
    return QStringLiteral("SANEでエラーが発生しました。\r\nSANEドライバあるいはSANE機器に問題があると\r\n思われます\r\n「%1」").arg(reason);
}

TfrmTwain::TfrmTwain(QWidget* parent, const QString& helperPath) : QDialog(parent), scanner_(new ScannerProcess(helperPath, this)) {
    setObjectName(QStringLiteral("frmTwain"));
    setWindowTitle(QStringLiteral("SANEからの取込み"));

    devices_ = new QComboBox(this);
    devices_->setObjectName(QStringLiteral("Devices"));
    // The placeholder has no item data, so updateButtons keeps the combo disabled until named
    // devices arrive.
    devices_->addItem(QStringLiteral("検索中..."));
    devices_->setEnabled(false);
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("Mode"));
    resolution_ = new QComboBox(this);
    resolution_->setObjectName(QStringLiteral("Resolution"));
    auto* area = new QGroupBox(QStringLiteral("読み取り範囲（mm）"), this);
    auto* areaGrid = new QGridLayout(area);
    const QString areaNames[] = {QStringLiteral("左"), QStringLiteral("上"), QStringLiteral("幅"), QStringLiteral("高さ")};
    for (int i = 0; i < 4; ++i) {
        area_[i] = new QDoubleSpinBox(area);
        area_[i]->setDecimals(1);
        area_[i]->setObjectName(QStringLiteral("Area%1").arg(i));
        // Each grid row holds two label/spin pairs: i/2 picks the row, and the pair takes columns
        // 0–1 or 2–3.
        areaGrid->addWidget(new QLabel(areaNames[i], area), i / 2, (i % 2) * 2);
        areaGrid->addWidget(area_[i], i / 2, (i % 2) * 2 + 1);
        connect(area_[i], &QDoubleSpinBox::editingFinished, this, [this] {
            // The boxes hold left, top, width and height in the order QRectF takes them, so
            // finishing an edit in any one box sends the whole area.
            setArea(QRectF(area_[0]->value(), area_[1]->value(), area_[2]->value(), area_[3]->value()));
        });
    }
    view_ = new ScanAreaView(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("スキャナ"), devices_);
    form->addRow(QStringLiteral("モード"), mode_);
    form->addRow(QStringLiteral("解像度（dpi）"), resolution_);
    auto* controls = new QVBoxLayout;
    controls->addLayout(form);
    controls->addWidget(area);
    controls->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(controls, 1);
    middle->addWidget(view_);

    auto* buttons = new QDialogButtonBox(this);
    preview_ = buttons->addButton(QStringLiteral("プレビュー"), QDialogButtonBox::ActionRole);
    preview_->setObjectName(QStringLiteral("Preview"));
    acquire_ = buttons->addButton(QStringLiteral("取り込み"), QDialogButtonBox::AcceptRole);
    acquire_->setObjectName(QStringLiteral("Acquire"));
    acquire_->setDefault(true);
    QPushButton* stop = buttons->addButton(QStringLiteral("中止"), QDialogButtonBox::RejectRole);
    stop->setObjectName(QStringLiteral("Stop"));
    connect(preview_, &QPushButton::clicked, this, &TfrmTwain::preview);
    connect(acquire_, &QPushButton::clicked, this, &TfrmTwain::acquire);
    // The reject role is routed to this class's reject, so the stop button cancels a running scan
    // before the dialog closes.
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmTwain::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("SANEソースから画像を取込中です。\nSANE機器のドライバ画面で画像を選択してください。"), this));
    layout->addLayout(middle, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    connect(scanner_, &ScannerProcess::devicesListed, this, &TfrmTwain::devicesListed);
    connect(scanner_, &ScannerProcess::optionsChanged, this, &TfrmTwain::optionsChanged);
    connect(scanner_, &ScannerProcess::scanned, this, &TfrmTwain::scanned);
    connect(scanner_, &ScannerProcess::failed, this, &TfrmTwain::failed);
    // Controls are re-enabled whenever the process reports that it is idle.
    connect(scanner_, &ScannerProcess::idle, this, &TfrmTwain::updateButtons);
    connect(devices_, &QComboBox::activated, this, [this] {
        lastDevice() = devices_->currentData().toString();
        // The old options are dropped, so the controls stay disabled until the new device reports
        // its own.
        options_.clear();
        status_->setText(QStringLiteral("接続中..."));
        scanner_->open(lastDevice());
        updateButtons();
    });
    connect(mode_, &QComboBox::activated, this, [this] { scanner_->setOption(scanner_option::kMode, mode_->currentText()); });
    connect(resolution_, &QComboBox::activated, this,
            [this] { scanner_->setOption(scanner_option::kResolution, resolution_->currentData().toDouble()); });
    connect(view_, &ScanAreaView::areaChosen, this, &TfrmTwain::setArea);

    status_->setText(QStringLiteral("スキャナを探しています..."));
    // The search runs in the helper process, and its answer arrives in devicesListed.
    scanner_->listDevices();
    updateButtons();
    resize(560, 420);
}

TfrmTwain::~TfrmTwain() = default;

bool TfrmTwain::isWorking() const { return scanner_->isBusy(); }

void TfrmTwain::updateButtons() {
    // Nothing is usable until a device's options have arrived, nor while the helper is busy.
    const bool ready = !options_.isEmpty() && !isWorking();
    preview_->setEnabled(ready);
    acquire_->setEnabled(ready);
    for (QWidget* control : std::initializer_list<QWidget*>{mode_, resolution_, view_, area_[0], area_[1], area_[2], area_[3]})
        control->setEnabled(ready);
    // The device combo is enabled only when its first item carries a device name, which excludes
    // the searching and none placeholders.
    devices_->setEnabled(devices_->count() > 0 && devices_->itemData(0).isValid() && !isWorking());
}

void TfrmTwain::devicesListed(const QList<ScannerDevice>& devices) {
    devices_->clear();
    // Each item shows the device's caption and keeps its name as data for open.
    for (const ScannerDevice& device : devices) devices_->addItem(device.caption(), device.name);
    if (devices.isEmpty()) {
        devices_->addItem(QStringLiteral("（なし）"));
        status_->setText(QStringLiteral("SANE機器が見つかりません"));
        return updateButtons();
    }
    const int remembered = devices_->findData(lastDevice());
    // findData gives -1 when the remembered device is no longer listed, so max falls back to the
    // first device.
    devices_->setCurrentIndex(std::max(0, remembered));
    lastDevice() = devices_->currentData().toString();
    status_->setText(QStringLiteral("接続中..."));
    scanner_->open(lastDevice());
}

void TfrmTwain::optionsChanged(const QList<ScannerOption>& options) {
    options_ = options;
    // While a scan runs, the status keeps its progress text.
    if (!scanning_) status_->setText(QString());
    const ScannerOption* mode = findOption(options, scanner_option::kMode);
    mode_->clear();
    if (mode) {
        mode_->addItems(mode->texts);
        mode_->setCurrentText(mode->value.toString());
    }
    // The mode combo is hidden when the device has no active mode option.
    mode_->setVisible(mode);
    const ScannerOption* resolution = findOption(options, scanner_option::kResolution);
    resolution_->clear();
    if (resolution) {
        for (double dpi : resolutionsOf(*resolution)) resolution_->addItem(QString::number(dpi), dpi);
        // This selects the device's current dpi, or the first entry when that dpi is not in the
        // list.
        resolution_->setCurrentIndex(std::max(0, resolution_->findData(resolution->value.toDouble())));
    }
    const ScannerOption* edges[] = {findOption(options, scanner_option::kLeft), findOption(options, scanner_option::kTop),
                                    findOption(options, scanner_option::kRight), findOption(options, scanner_option::kBottom)};
    // The area controls are refreshed only when all four edges are active and have ranges;
    // otherwise they keep their previous values.
    const bool hasArea = std::all_of(std::begin(edges), std::end(edges), [](const ScannerOption* o) { return o && o->hasRange; });
    if (hasArea) {
        // The bed spans from the left and top minima to the right and bottom maxima, so edge
        // ranges of 0–215.9 and 0–297.1 give a 215.9×297.1 bed.
        const QRectF bed(QPointF(edges[0]->minimum, edges[1]->minimum), QPointF(edges[2]->maximum, edges[3]->maximum));
        const QRectF chosen(QPointF(edges[0]->value.toDouble(), edges[1]->value.toDouble()),
                            QPointF(edges[2]->value.toDouble(), edges[3]->value.toDouble()));
        view_->setBed(bed);
        view_->setArea(chosen);
        // The spin boxes show width and height, while the device takes right and bottom edges.
        const double values[] = {chosen.left(), chosen.top(), chosen.width(), chosen.height()};
        // Left and top may go up to the bed's far edges, and width and height up to the bed's
        // size.
        const double maxima[] = {bed.right(), bed.bottom(), bed.width(), bed.height()};
        for (int i = 0; i < 4; ++i) {
            // Signals are blocked so that filling the boxes emits nothing from them.
            const QSignalBlocker block(area_[i]);
            area_[i]->setRange(0, maxima[i]);
            area_[i]->setValue(values[i]);
        }
    }
    updateButtons();
}

void TfrmTwain::setArea(const QRectF& area) {
    // Normalizing means a rectangle given with negative size still sends left ≤ right and top ≤
    // bottom.
    const QRectF chosen = area.normalized();
    scanner_->setOption(scanner_option::kLeft, chosen.left());
    scanner_->setOption(scanner_option::kTop, chosen.top());
    scanner_->setOption(scanner_option::kRight, chosen.right());
    scanner_->setOption(scanner_option::kBottom, chosen.bottom());
    updateButtons();
}

void TfrmTwain::preview() {
    // A second scan is refused while the helper is busy or before a device has reported options.
    if (options_.isEmpty() || isWorking()) return;
    scanning_ = true;
    status_->setText(QStringLiteral("プレビュー中..."));
    // The whole bed, then the chosen area again.
    const QRectF area = view_->area();
    const ScannerOption* right = findOption(options_, scanner_option::kRight);
    const ScannerOption* bottom = findOption(options_, scanner_option::kBottom);
    // When both far edges have ranges, the area is set to the full bed before the scan request,
    // and the view's previous area is sent again right after it.
    if (right && bottom && right->hasRange && bottom->hasRange) setArea(QRectF(QPointF(0, 0), QPointF(right->maximum, bottom->maximum)));
    scanner_->scan(true);
    if (right && bottom && right->hasRange && bottom->hasRange) setArea(area);
    updateButtons();
}

void TfrmTwain::acquire() {
    if (options_.isEmpty() || isWorking()) return;
    scanning_ = true;
    status_->setText(QStringLiteral("取込中..."));
    setCursor(Qt::BusyCursor);
    scanner_->scan(false);
    updateButtons();
}

void TfrmTwain::scanned(const QImage& image, bool preview) {
    // Any reply ends the scan state, so from here on reject closes at once.
    scanning_ = false;
    unsetCursor();
    // A null image is treated as a stop; if closing_ is set, the deferred close happens now.
    if (image.isNull()) {
        status_->setText(QStringLiteral("中止しました"));
        if (closing_) QDialog::reject();
        return updateButtons();
    }
    // A preview only refreshes the view, and the dialog stays open.
    if (preview) {
        view_->setPreview(image);
        status_->setText(QString());
        return updateButtons();
    }
    // picture_ is set before accept, so the caller can read it through picture().
    picture_ = image;
    accept();
}

void TfrmTwain::failed(const QString& message) {
    scanning_ = false;
    unsetCursor();
    status_->setText(message);
    updateButtons();
    // When the user has asked to close, the error message is skipped and the dialog closes.
    if (closing_) return QDialog::reject();
    // Otherwise the message is shown and the dialog stays open for another try.
    userInterface().showMessage(failureMessage(message));
}

void TfrmTwain::reject() {
    // "中止" first stops the scan; the window closes when the device has given up.
    if (scanning_) {
        // closing_ makes scanned or failed finish the close once the cancel has been answered.
        closing_ = true;
        status_->setText(QStringLiteral("中止中..."));
        scanner_->cancel();
        return;
    }
    QDialog::reject();
}

}  // namespace poremi
