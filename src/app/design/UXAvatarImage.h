#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

namespace oxa {

// Only https addresses with a host are fetched: the address comes from the service, and a
// picture must never be read from a local file, a resource or over plain http.
bool isFetchableAvatarURL(const QUrl& url);

// Where a picture of `image` size is drawn to cover `frame` keeping its aspect ratio, centred:
// the overflowing sides fall outside the frame.
QRectF aspectFillRect(QSizeF image, QSizeF frame);

// A user's picture loaded asynchronously from an https address and drawn filling a circle.
// `status` is "none" without an address, "loading", "ready" once drawn, or "failed" for an
// address that is refused, cannot be fetched or is not a picture; the owner shows its own
// stand-in in every state but "ready". Nothing is reported anywhere.
class UXAvatarImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    explicit UXAvatarImage(QQuickItem* parent = nullptr);
    ~UXAvatarImage() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    QString status() const { return status_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();

protected:
    void componentComplete() override;

private:
    void load();
    void setStatus(const QString& status);
    void finish(QNetworkReply* reply, quint64 request);

    QUrl source_;
    QString status_ = QStringLiteral("none");
    QImage image_;
    QPointer<QNetworkReply> reply_;
    // Raised by every new address, so a late answer for an older one is dropped.
    quint64 request_ = 0;
};

} // namespace oxa
