#pragma once

#include "app/coach/OxaCoachViewModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace oxa {

// The messages of one transcript thread as the conversation view draws them, one row per
// message with everything its bubble shows already decided; plus the thinking bubble and the
// follow-up chips. Rows are updated in place, so a streamed reply re-lays out one bubble only;
// while it streams, that bubble takes the text that arrived at most every
// `streamingRenderInterval` (its first words at once), and the whole reply as soon as it ends:
// a long reply is never rendered and laid out again for every piece.
class OxaConversationModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(oxa::OxaCoachViewModel* coach READ coach WRITE setCoach NOTIFY coachChanged)
    // "global", "element", "activity" or "all"; the id for the element and activity threads.
    Q_PROPERTY(QString filterKind READ filterKind WRITE setFilterKind NOTIFY filterChanged)
    Q_PROPERTY(QString filterID READ filterID WRITE setFilterID NOTIFY filterChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY contentChanged)
    Q_PROPERTY(bool showsThinking READ showsThinking NOTIFY contentChanged)
    Q_PROPERTY(QStringList followUps READ followUps NOTIFY contentChanged)
    Q_PROPERTY(int count READ count NOTIFY contentChanged)

public:
    enum Role {
        MessageIDRole = Qt::UserRole + 1,
        IsPlayerRole,
        SpeakerLabelRole,
        TextRole,
        PlainTextRole,
        FillColorRole,
        OutlineColorRole,
        LabelColorRole,
        HasVerdictRole,
        VerdictIconRole,
        VerdictColorRole,
        VerdictLabelRole,
        ShowsReadAloudRole,
        ReadAloudIconRole,
        ReadAloudColorRole,
        ReadAloudHelpRole,
        ReadAloudLabelRole,
        InterruptedRole,
        OffersDiscussRole,
        DiscussTitleRole,
        DiscussHelpRole,
        IsLatestRole,
    };

    // One bubble, decided.
    struct Row {
        std::string id;
        bool isPlayer = false;
        QString speakerLabel;
        QString text; // rich text: the coach's inline markdown styled, the player's escaped
        QString plainText;
        bool hasVerdict = false;
        QString verdictIcon;
        bool verdictIsCorrect = false;
        QString verdictLabel;
        bool showsReadAloud = false;
        bool isReading = false;
        bool readAloudFailed = false;
        QString readAloudHelp;
        QString readAloudLabel;
        bool interrupted = false;
        bool offersDiscuss = false;
        QString discussTitle;
        QString discussHelp;
        bool isLatest = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

    static constexpr std::chrono::milliseconds streamingRenderInterval{250};

    explicit OxaConversationModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    OxaCoachViewModel* coach() const { return coach_; }
    void setCoach(OxaCoachViewModel* coach);
    QString filterKind() const { return filterKind_; }
    void setFilterKind(const QString& kind);
    QString filterID() const { return filterID_; }
    void setFilterID(const QString& id);
    bool isEmpty() const { return rows_.empty(); }
    bool showsThinking() const { return showsThinking_; }
    QStringList followUps() const { return followUps_; }
    int count() const { return static_cast<int>(rows_.size()); }
    const std::vector<Row>& rows() const { return rows_; }

    // The inline markdown of a coach message as escaped rich text, white space kept; strongly
    // emphasised runs take `strongColor` when one is given.
    static QString richText(const std::string& text, bool interpretsMarkdown, const QString& strongColor = {});

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    void coachChanged();
    void filterChanged();
    void contentChanged();

private:
    OxaTranscriptFilter filter() const;
    // `shown` is the row the message has on screen now, if any: a streaming message keeps its
    // text until its next render is due.
    Row makeRow(const OxaLayerModel& layer, const OxaTranscriptMessage& message, bool isLatest, const Row* shown);
    const QString& cachedRichText(const OxaTranscriptMessage& message);

    QPointer<OxaCoachViewModel> coach_;
    QMetaObject::Connection coachConnection_;
    QString filterKind_ = QStringLiteral("global");
    QString filterID_;
    std::vector<Row> rows_;
    bool showsThinking_ = false;
    QStringList followUps_;
    // Rendered once per message text; a streamed reply re-renders only its own bubble.
    std::unordered_map<std::string, std::pair<std::string, QString>> richTexts_;
    // When the streaming message's text was last rendered; the timer renders what arrived since.
    std::chrono::steady_clock::time_point streamingRenderedAt_;
    bool streamingRenderDeferred_ = false;
    QTimer streamingRender_;
};

} // namespace oxa
