#pragma once
// Reading the CD drives from the window: the drives are read on a worker thread while a small
// window shows the progress and can cancel, and the drive choice "CDドライブの選択" offers the
// discs that carry CD-TEXT when there are several.

#include "music/cd/cd_drives.h"

#include <QtWidgets/QDialog>
#include <optional>

class QListWidget;

namespace poremi {

class TMusicInfo;

class CdDriveChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit CdDriveChoiceDialog(const QStringList& lines, QWidget* parent = nullptr);
    // The chosen line, the first one unless the user picks another.
    int chosen() const;
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

// Shows the drive choice; none when cancelled.
std::optional<int> askCdDisc(const QStringList& lines, QWidget* parent = nullptr);

// Reads every drive off the interface thread; none when the user cancelled. The window appears
// only when the reading takes a moment.
std::optional<QList<DriveDisc>> readDrivesWithProgress(const QList<CdDrive>& drives, const ScsiTransportFactory& open,
                                                      QWidget* parent = nullptr);

// The CD-TEXT of the machine's drives as music information: read with progress, chosen when
// several discs carry it; false (info untouched) when cancelled or when no disc has CD-TEXT,
// which the user is told.
bool readCdTextWithProgress(TMusicInfo& info, QWidget* parent = nullptr,
                            const CdDiscChooser& choose = {}, const QList<CdDrive>& drives = listCdDrives(),
                            const ScsiTransportFactory& open = deviceTransportFactory());

}  // namespace poremi
