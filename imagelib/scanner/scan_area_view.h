#pragma once
// The preview of a scanner's bed: the last preview scan fitted into the view, the area to scan
// drawn over it, and a drag that chooses a new area (in the bed's millimetres).

#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace poremi {

class ScanAreaView : public QWidget {
    Q_OBJECT
public:
    explicit ScanAreaView(QWidget* parent = nullptr);

    // The whole bed in millimetres, the area chosen on it and the preview of the whole bed.
    void setBed(const QRectF& bed);
    void setArea(const QRectF& area);
    void setPreview(const QImage& preview);
    const QRectF& area() const { return area_; }

    QSize sizeHint() const override { return {220, 280}; }

signals:
    void areaChosen(const QRectF& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where the bed lies in the view, keeping its proportions.
    QRectF bedRect() const;
    QPointF toBed(const QPointF& point) const;
    QRectF toView(const QRectF& area) const;

    QRectF bed_;
    QRectF area_;
    QImage preview_;
    QPointF dragStart_;
    bool dragging_ = false;
};

}  // namespace poremi
