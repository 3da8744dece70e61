#pragma once
// SCSI commands through Linux's SCSI generic pass-through (SG_IO) on a CD device such as
// /dev/sr0, opened read-only and without waiting for a disc.

#include "music/cd/scsi_transport.h"

namespace poremi {

class SgIoTransport final : public ScsiTransport {
public:
    explicit SgIoTransport(const QString& devicePath);
    ~SgIoTransport() override;
    SgIoTransport(const SgIoTransport&) = delete;
    SgIoTransport& operator=(const SgIoTransport&) = delete;

    // Every command fails with this message when the device did not open.
    const QString& openError() const { return openError_; }

    ScsiAnswer execute(QByteArrayView commandBlock, int dataLength) override;

private:
    QString path_;
    int fd_ = -1;
    QString openError_;
};

}  // namespace poremi
