#pragma once

#include "app/coach/OxaCoachViewModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oxa {

// The text of one bubble as the stretches it is drawn in, one row each. A finished message is
// one stretch, its whole text. A streaming one is cut into finished stretches (each line, and
// a line longer than `streamingStretchLength` bytes at a space past that length) plus the
// growing last stretch: a piece that arrives renders and lays out only the last stretch, and
// the finished rows, their delegates included, stay as they are.
class OxaMessageStretches : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { RichTextRole = Qt::UserRole + 1, PlainTextRole };

    struct Stretch {
        QString richText;
        QString plainText;
        friend bool operator==(const Stretch&, const Stretch&) = default;
    };

    static constexpr size_t streamingStretchLength = 1000;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Stretch>& stretches() const { return stretches_; }
    // A finished message: one stretch, its text as rendered.
    void showFinished(const QString& richText, const QString& plainText);
    // A streaming message's text so far; the coach's interprets inline markdown.
    void showStreaming(const std::string& text, bool interpretsMarkdown);

private:
    void replaceAll(std::vector<Stretch> stretches);
    // Sets a row's stretch, or adds it as the next row.
    void place(size_t row, Stretch stretch);
    Stretch stretchOf(std::string_view text) const;

    std::vector<Stretch> stretches_;
    bool interpretsMarkdown_ = false;
    bool isStreaming_ = false;
    // While streaming: the text the finished stretches were cut from, and where the last
    // stretch begins in it.
    std::string finishedText_;
    size_t lastStretchStart_ = 0;
};

// The messages of one transcript thread as the conversation view draws them, one row per
// message with everything its bubble shows already decided; plus the thinking bubble and the
// follow-up chips. Rows are updated in place, and a streamed reply changes only the last
// stretch of its own bubble's text (`OxaMessageStretches`): a long reply is never rendered and
// laid out again for every piece. A bubble's colours are the names of theme tokens, which the
// view reads from `AppTheme`.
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
        FillTokenRole,
        OutlineTokenRole,
        LabelTokenRole,
        HasVerdictRole,
        VerdictIconRole,
        VerdictTokenRole,
        VerdictLabelRole,
        ShowsReadAloudRole,
        ReadAloudIconRole,
        ReadAloudTokenRole,
        ReadAloudHelpRole,
        ReadAloudLabelRole,
        ReadAloudFailureRole,
        InterruptedRole,
        OffersDiscussRole,
        DiscussTitleRole,
        DiscussHelpRole,
        IsLatestRole,
        StretchesRole,
    };

    // One bubble, decided.
    struct Row {
        std::string id;
        bool isPlayer = false;
        QString speakerLabel;
        QString text; // rich text of a finished message: the coach's inline markdown styled, the player's escaped
        QString plainText;
        QPointer<OxaMessageStretches> stretches; // the text as the bubble draws it
        bool hasVerdict = false;
        QString verdictIcon;
        bool verdictIsCorrect = false;
        QString verdictLabel;
        bool showsReadAloud = false;
        bool isReading = false;
        bool readAloudFailed = false;
        QString readAloudHelp;
        QString readAloudLabel;
        // Why this message could not be read aloud, under its text; empty otherwise.
        QString readAloudFailure;
        bool interrupted = false;
        bool offersDiscuss = false;
        QString discussTitle;
        QString discussHelp;
        bool isLatest = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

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
    // An activity's thread moved on: the activity's own line or the coach's reply to one of its
    // steps arrived (a new question, a verdict), or the thread is a new list. The view follows
    // the newest content again, whatever the player scrolled back to.
    void activityMovedOn();

private:
    OxaTranscriptFilter filter() const;
    Row makeRow(const OxaLayerModel& layer, const OxaTranscriptMessage& message, bool isLatest);
    const QString& cachedRichText(const OxaTranscriptMessage& message);
    OxaMessageStretches* stretchesOf(const std::string& messageID);

    QPointer<OxaCoachViewModel> coach_;
    QMetaObject::Connection coachConnection_;
    QString filterKind_ = QStringLiteral("global");
    QString filterID_;
    std::vector<Row> rows_;
    bool showsThinking_ = false;
    QStringList followUps_;
    // Rendered once per finished message text.
    std::unordered_map<std::string, std::pair<std::string, QString>> richTexts_;
    // Each shown message's stretches (children of this model), kept while the message is shown
    // so its delegates are.
    std::unordered_map<std::string, OxaMessageStretches*> stretches_;
};

} // namespace oxa
