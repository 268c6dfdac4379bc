/*
 * Streams synthesized speech from one POST into a channel the caller reads. audio starts a
 * detached download and returns at once, so every later result or error travels through the
 * channel. The reply's signal handlers only set flags on a shared link and wake the download,
 * which then looks at the link again and decides what to do. All of this relies on a single
 * thread: no signal can slip in between a check and the wait after it.
 */
#include "infrastructure/coach/OxaSpeechClient.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/contract/OxaContractCoding.h"
#include "support/JsonFields.h"
#include "support/Text.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <coroutine>
#include <vector>

namespace oxa {

OXA_JSON_SNAKE_CASE(SpeechRequest)
OXA_JSON_ENCODER(SpeechRequest, input, responseFormat, streamFormat)

OxaSpeechClientError::OxaSpeechClientError(int statusCode)
    : std::runtime_error("The speech service answered with status " + std::to_string(statusCode) + "."),
      statusCode_(statusCode) {}

namespace {

// One POST in flight, shared by its reply's signal handlers (weakly) and the waiting download.
struct SpeechDownloadLink {
    // Disconnects first so that the signals abort emits reach no handler, and deletes later
    // because the reply may still be on the call stack.
    struct ReplyDeleter {
        void operator()(QNetworkReply* reply) const {
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
    };
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    // Set by the first headers or body bytes; the status can be read from then on.
    bool headArrived = false;
    bool ended = false;
    std::optional<std::string> failure;
    std::vector<std::coroutine_handle<>> waiters;

    // Empties the list before anything resumes, so each handle runs once and a download that waits
    // again adds a new entry. Resuming on a later turn of the event loop lets the download drop
    // the reply without being inside one of its signals.
    void wake() {
        for (auto handle : std::exchange(waiters, {}))
            QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    // Gives 0 when there is no HTTP status; isHTTP tells that case apart.
    int status() const { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    bool isHTTP() const { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); }
};

// Waits for the next wake, whatever caused it, so callers test their own condition in a loop. The
// plain pointer stays valid because the waiting download holds the link in a shared_ptr.
struct SpeechDownloadChange {
    SpeechDownloadLink* link;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { link->waiters.push_back(handle); }
    void await_resume() const noexcept {}
};

std::shared_ptr<SpeechDownloadLink> postSpeech(QNetworkAccessManager& session, const OxaChannelRequest& request,
                                               const std::string& body) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    networkRequest.setRawHeader("Accept", "application/octet-stream");
    networkRequest.setTransferTimeout(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(request.timeout).count()));
    // A redirect is then an ordinary status outside 200 to 299 and ends the download as an error.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    auto link = std::make_shared<SpeechDownloadLink>();
    link->reply.reset(session.post(networkRequest, QByteArray::fromStdString(body)));
    QNetworkReply* reply = link->reply.get();
    // The link owns the reply, and the reply's connections own these handlers; a strong reference
    // here would be a cycle that keeps both alive.
    const std::weak_ptr<SpeechDownloadLink> weak = link;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [weak] {
        if (const auto held = weak.lock()) {
            held->headArrived = true;
            held->wake();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [weak] {
        if (const auto held = weak.lock()) {
            held->headArrived = true;
            held->wake();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [weak] {
        if (const auto held = weak.lock()) {
            held->ended = true;
            // Failures of the network itself (refused, reset, timed out, cut short); an HTTP
            // status is judged by the download.
            const auto error = held->reply->error();
            // Qt numbers its network and proxy errors below ContentAccessDenied and those drawn
            // from HTTP statuses from there on. A refused connection is recorded as a failure; a
            // 404 is not.
            if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
                held->failure = "The speech request failed: " + held->reply->errorString().toStdString();
            held->wake();
        }
    });
    return link;
}

} // namespace

OxaSpeechClient::OxaSpeechClient(OxaChannelEnvironment environment, std::shared_ptr<QNetworkAccessManager> session)
    : environment_(std::move(environment)),
      session_(session ? std::move(session) : std::make_shared<QNetworkAccessManager>()) {}

OxaSpeechClient::~OxaSpeechClient() = default;

OxaAudioChunks OxaSpeechClient::audio(const std::string& text) {
    auto channel = std::make_shared<OxaAudioChunkChannel>();
    startDetached(download(environment_, session_, text, channel));
    return OxaAudioChunks(channel);
}

// Static and given its own copies, so a running download does not depend on the client that
// started it.
QCoro::Task<void> OxaSpeechClient::download(OxaChannelEnvironment environment,
                                            std::shared_ptr<QNetworkAccessManager> session, std::string text,
                                            std::shared_ptr<OxaAudioChunkChannel> channel) {
    std::string body;
    std::string token;
    std::exception_ptr failure;
    try {
        // Cut by whole graphemes, so the limit does not split a visible character.
        body = OxaContractCoding::encode(SpeechRequest{text::graphemePrefix(text, maxCharacters)});
        token = co_await environment.tokenProvider->accessToken();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        channel->fail(failure);
        co_return;
    }

    // Runs at most twice: only a 401 on attempt 0 comes back round, and a second 401 is reported
    // like any other refusal.
    for (int attempt = 0;; ++attempt) {
        if (channel->isOver()) co_return;
        std::shared_ptr<SpeechDownloadLink> link;
        try {
            link = postSpeech(*session, environment.httpRequest(OxaChannelEnvironment::speechPath, token), body);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            channel->fail(failure);
            co_return;
        }
        // Letting go of the stream abandons the download at once.
        const std::weak_ptr<SpeechDownloadLink> weakLink = link;
        // Set for each attempt, since each has its own link. The weak reference keeps the channel
        // from prolonging the reply's life, and the wake lets a waiting download notice the
        // cancellation and return.
        channel->setOnCancel([weakLink] {
            if (const auto held = weakLink.lock()) {
                held->reply->abort();
                held->ended = true;
                held->wake();
            }
        });
        while (!link->headArrived && !link->ended) co_await SpeechDownloadChange{link.get()};
        // Tested before the link is judged, because an aborted reply would look like a network
        // failure.
        if (channel->isCancelled()) co_return;
        if (!link->isHTTP()) {
            channel->fail(std::make_exception_ptr(link->failure ? OxaSpeechTransportError(*link->failure)
                                                                : OxaSpeechTransportError("No answer from the speech service.")));
            co_return;
        }
        const int status = link->status();
        if (status == 401 && attempt == 0) {
            // Drops the refused reply before waiting for the new token; a cancel during that wait
            // finds no link to abort.
            link.reset();
            try {
                token = co_await environment.tokenProvider->refreshedAccessToken();
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                channel->fail(failure);
                co_return;
            }
            continue;
        }
        if (status < 200 || status > 299) {
            // The body of a refused request is never read.
            link.reset();
            channel->fail(std::make_exception_ptr(OxaSpeechClientError(status)));
            co_return;
        }

        std::string buffer;
        buffer.reserve(chunkBytes);
        while (true) {
            const QByteArray arrived = link->reply->readAll();
            for (qsizetype offset = 0; offset < arrived.size();) {
                // Takes what still fits in the current chunk. If 25,000 bytes arrive with the
                // buffer empty, two chunks of 9,600 go out and 5,800 bytes stay for the next
                // round.
                const size_t take = std::min(chunkBytes - buffer.size(), static_cast<size_t>(arrived.size() - offset));
                buffer.append(arrived.constData() + offset, take);
                offset += static_cast<qsizetype>(take);
                if (buffer.size() == chunkBytes) {
                    channel->yield(std::exchange(buffer, {}));
                    buffer.reserve(chunkBytes);
                }
            }
            // Tested after reading and before waiting: bytes can remain when the reply finishes,
            // and once it has finished no further signal may come to end the wait.
            if (link->ended && link->reply->bytesAvailable() == 0) break;
            co_await SpeechDownloadChange{link.get()};
            if (channel->isCancelled()) co_return;
        }
        // Chunks already handed on stay with the reader; the unfinished one is dropped and the
        // stream ends with the error.
        if (link->failure) {
            channel->fail(std::make_exception_ptr(OxaSpeechTransportError(*link->failure)));
            co_return;
        }
        // The last chunk may be shorter than chunkBytes, and an empty one is not sent.
        if (!buffer.empty()) channel->yield(std::move(buffer));
        channel->finish();
        co_return;
    }
}

} // namespace oxa
