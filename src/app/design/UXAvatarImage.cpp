/*
 * Downloads a picture over https, decodes it off the main thread and paints it cropped to an
 * ellipse that fills the item. Every load takes a new request number, and both the network reply
 * and the decoded image are dropped if their number is no longer the current one. The status moves
 * from "none" or "loading" to "ready" or "failed", and nothing is painted until a picture has been
 * decoded.
 */
#include "app/design/UXAvatarImage.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

namespace oxa {

bool isFetchableAvatarURL(const QUrl& url) {
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

QRectF aspectFillRect(QSizeF image, QSizeF frame) {
    if (image.isEmpty() || frame.isEmpty()) return QRectF(QPointF(0, 0), frame);
    // Expanding covers the whole frame: a 200 × 100 image in a 40 × 40 frame becomes 80 × 40 and
    // starts at x = −20, so equal strips fall outside on both sides.
    const QSizeF drawn = image.scaled(frame, Qt::KeepAspectRatioByExpanding);
    return QRectF((frame.width() - drawn.width()) / 2, (frame.height() - drawn.height()) / 2, drawn.width(), drawn.height());
}

UXAvatarImage::UXAvatarImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setRenderTarget(QQuickPaintedItem::Image);
}

UXAvatarImage::~UXAvatarImage() {
    if (!reply_) return;
    // Disconnected first because abort() emits finished, which would call finish() on an item
    // being destroyed; as finish() then never runs, the reply is released here.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
}

void UXAvatarImage::setSource(const QUrl& source) {
    if (source_ == source) return;
    source_ = source;
    Q_EMIT sourceChanged();
    // During creation the address is only stored; componentComplete() starts the one load for it.
    if (isComponentComplete()) load();
}

void UXAvatarImage::componentComplete() {
    QQuickPaintedItem::componentComplete();
    load();
}

void UXAvatarImage::setStatus(const QString& status) {
    if (status_ == status) return;
    status_ = status;
    Q_EMIT statusChanged();
}

void UXAvatarImage::load() {
    // Raised before the abort, which emits finished at once: the old reply, say number 1, then
    // meets request_ at 2, and finish() returns without setting "failed".
    ++request_;
    if (reply_) reply_->abort();
    image_ = QImage();
    update();
    if (source_.isEmpty()) return setStatus(QStringLiteral("none"));
    if (!isFetchableAvatarURL(source_)) return setStatus(QStringLiteral("failed"));

    QQmlEngine* engine = qmlEngine(this);
    QNetworkAccessManager* network = engine ? engine->networkAccessManager() : nullptr;
    if (!network) return setStatus(QStringLiteral("failed"));
    QNetworkRequest request(source_);
    // A redirect may never lead from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    setStatus(QStringLiteral("loading"));
    QNetworkReply* reply = network->get(request);
    reply_ = reply;
    const quint64 requestNumber = request_;
    connect(reply, &QNetworkReply::finished, this, [this, reply, requestNumber] { finish(reply, requestNumber); });
}

void UXAvatarImage::finish(QNetworkReply* reply, quint64 requestNumber) {
    // Comes before the early returns so that outdated and failed replies are released too;
    // deletion waits for the event loop, so the data can still be read below.
    reply->deleteLater();
    if (requestNumber != request_) return;
    if (reply->error() != QNetworkReply::NoError) return setStatus(QStringLiteral("failed"));
    const QByteArray data = reply->readAll();
    // Decoding runs on the worker pool; the picture is shown on the main thread when it comes,
    // unless this item has gone or moved on to another address.
    QPointer<UXAvatarImage> self(this);
    QtConcurrent::run([data] { return QImage::fromData(data); }).then(this, [self, requestNumber](const QImage& image) {
        if (!self || requestNumber != self->request_) return;
        // A download can succeed and still hold bytes that are no readable image; fromData() then
        // gives a null image.
        if (image.isNull()) return self->setStatus(QStringLiteral("failed"));
        self->image_ = image;
        self->update();
        self->setStatus(QStringLiteral("ready"));
    });
}

void UXAvatarImage::paint(QPainter* painter) {
    if (image_.isNull()) return;
    const QSizeF frame = size();
    QPainterPath circle;
    circle.addEllipse(QRectF(QPointF(0, 0), frame));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The drawn rectangle may reach beyond the frame, and this clip cuts it off; the outline is a
    // true circle only when the item is square.
    painter->setClipPath(circle);
    painter->drawImage(aspectFillRect(image_.size(), frame), image_);
}

} // namespace oxa
