#include "app/coach/OxaConversationModel.h"

#include "app/coach/OxaCoachSymbol.h"
#include "app/coach/OxaComposerView.h"
#include "application/coach/OxaMarkdownRenderer.h"
#include "app/screenmodel/QtText.h"

#include <algorithm>

namespace oxa {

namespace {

QString conversationEscaped(const std::string& text) { return qString(text).toHtmlEscaped(); }

// What a streaming message without words shows.
const QString& streamingPlaceholder() {
    static const QString placeholder = [] {
        OxaTranscriptMessage empty;
        empty.isStreaming = true;
        return qString(OxaMessagePresentation::displayText(empty));
    }();
    return placeholder;
}

} // namespace

OxaConversationModel::OxaConversationModel(QObject* parent) : QAbstractListModel(parent) {
    streamingRender_.setSingleShot(true);
    connect(&streamingRender_, &QTimer::timeout, this, &OxaConversationModel::refresh);
}

QString OxaConversationModel::richText(const std::string& text, bool interpretsMarkdown, const QString& strongColor) {
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    for (const OxaTextRun& run : OxaMarkdownRenderer::runs(text, interpretsMarkdown)) {
        QString piece = conversationEscaped(run.text);
        if (run.isCode) piece = QStringLiteral("<code>") + piece + QStringLiteral("</code>");
        if (run.isBold && !strongColor.isEmpty())
            piece = QStringLiteral("<b style=\"color:%1\">").arg(strongColor) + piece + QStringLiteral("</b>");
        else if (run.isBold)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        if (run.isItalic) piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (run.isStrikethrough) piece = QStringLiteral("<s>") + piece + QStringLiteral("</s>");
        // A link is shown as one; its target is never opened from here.
        if (run.link) piece = QStringLiteral("<u style=\"color:#87E9A9\">") + piece + QStringLiteral("</u>");
        html += piece;
    }
    html += QStringLiteral("</span>");
    return html;
}

void OxaConversationModel::setCoach(OxaCoachViewModel* coach) {
    if (coach_ == coach) return;
    if (coachConnection_) disconnect(coachConnection_);
    coach_ = coach;
    if (coach) coachConnection_ = connect(coach, &OxaCoachViewModel::changed, this, &OxaConversationModel::refresh);
    Q_EMIT coachChanged();
    refresh();
}

void OxaConversationModel::setFilterKind(const QString& kind) {
    if (filterKind_ == kind) return;
    filterKind_ = kind;
    Q_EMIT filterChanged();
    refresh();
}

void OxaConversationModel::setFilterID(const QString& id) {
    if (filterID_ == id) return;
    filterID_ = id;
    Q_EMIT filterChanged();
    refresh();
}

OxaTranscriptFilter OxaConversationModel::filter() const {
    const std::string id = filterID_.toStdString();
    if (filterKind_ == QStringLiteral("element")) return OxaTranscriptFilter{OxaTranscriptFilter::Element{id}};
    if (filterKind_ == QStringLiteral("activity")) return OxaTranscriptFilter{OxaTranscriptFilter::Activity{id}};
    if (filterKind_ == QStringLiteral("all")) return OxaTranscriptFilter{OxaTranscriptFilter::All{}};
    return OxaTranscriptFilter{OxaTranscriptFilter::Global{}};
}

const QString& OxaConversationModel::cachedRichText(const OxaTranscriptMessage& message) {
    const bool isCoach = message.role == OxaTranscriptRole::oxa;
    const std::string shown = OxaMessagePresentation::displayText(message);
    auto& entry = richTexts_[message.id];
    if (entry.second.isEmpty() || entry.first != shown) entry = {shown, richText(shown, isCoach)};
    return entry.second;
}

OxaConversationModel::Row OxaConversationModel::makeRow(const OxaLayerModel& layer, const OxaTranscriptMessage& message,
                                                        bool isLatest, const Row* shown) {
    Row row;
    row.id = message.id;
    row.isPlayer = message.role == OxaTranscriptRole::player;
    row.speakerLabel = qString(OxaMessagePresentation::headerLabel(
        message, [&layer](const std::string& elementID) { return layer.elementLabel(elementID); }));
    // A streaming message that shows words already takes new text only once its interval has
    // passed; the timer brings what arrived meanwhile. A finished message is rendered at once.
    const std::string displayed = OxaMessagePresentation::displayText(message);
    const QString plain = qString(displayed);
    const bool changed = !shown || shown->plainText != plain;
    const auto now = std::chrono::steady_clock::now();
    const bool showsWords = shown && shown->id == message.id && shown->plainText != streamingPlaceholder();
    if (message.isStreaming && changed && showsWords && now - streamingRenderedAt_ < streamingRenderInterval) {
        row.text = shown->text;
        row.plainText = shown->plainText;
        streamingRenderDeferred_ = true;
    } else {
        row.text = cachedRichText(message);
        row.plainText = plain;
        if (message.isStreaming && changed) streamingRenderedAt_ = now;
    }
    if (const auto mark = OxaMessagePresentation::verdictMark(message)) {
        row.hasVerdict = true;
        row.verdictIcon = qString(rawValue(mark->icon));
        row.verdictIsCorrect = mark->isCorrect;
        row.verdictLabel = qString(mark->accessibilityLabel);
    }
    row.isReading = layer.speakingMessageID() == message.id;
    row.readAloudFailed = layer.readAloudFailedMessageID() == message.id;
    row.showsReadAloud = layer.canReadAloud(message) || row.isReading;
    const OxaReadAloudCopy copy = OxaReadAloudCopy::forMessage(row.isReading, row.readAloudFailed);
    row.readAloudHelp = qString(copy.help);
    row.readAloudLabel = qString(copy.accessibilityLabel);
    row.interrupted = message.interrupted;
    row.offersDiscuss = OxaTranscriptStore::isFinishedCoachReply(message) && message.isEligibleForActions;
    row.discussTitle = qString(OxaMessagePresentation::discussLabel(layer.discussingMessageID() == message.id));
    row.discussHelp = qString(OxaMessagePresentation::discussHelp(layer.isLiveAvailable()));
    row.isLatest = isLatest;
    return row;
}

void OxaConversationModel::refresh() {
    OxaLayerModel* layer = coach_ ? coach_->layer() : nullptr;
    std::vector<Row> rows;
    bool showsThinking = false;
    QStringList followUps;
    streamingRenderDeferred_ = false;
    if (layer) {
        const std::vector<OxaTranscriptMessage> messages = layer->messages(filter());
        const auto latest = OxaLayerModel::latestCoachMessageID(messages);
        rows.reserve(messages.size());
        for (const OxaTranscriptMessage& message : messages) {
            const size_t index = rows.size();
            const Row* shown = index < rows_.size() && rows_[index].id == message.id ? &rows_[index] : nullptr;
            rows.push_back(makeRow(*layer, message, latest == message.id, shown));
        }
        showsThinking = layer->showsThinkingBubble(filter(), messages);
        for (const std::string& followUp : OxaLayerModel::latestFollowUps(messages)) followUps.append(qString(followUp));
    }

    // Rows keep their place while the thread only grows; anything else is a new list.
    bool samePrefix = rows.size() >= rows_.size();
    for (size_t index = 0; samePrefix && index < rows_.size(); ++index) samePrefix = rows[index].id == rows_[index].id;
    if (!samePrefix) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    } else {
        for (size_t index = 0; index < rows_.size(); ++index) {
            if (rows_[index] == rows[index]) continue;
            rows_[index] = std::move(rows[index]);
            const QModelIndex changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
        if (rows.size() > rows_.size()) {
            const int first = static_cast<int>(rows_.size());
            beginInsertRows(QModelIndex(), first, static_cast<int>(rows.size()) - 1);
            for (size_t index = rows_.size(); index < rows.size(); ++index) rows_.push_back(std::move(rows[index]));
            endInsertRows();
        }
    }
    showsThinking_ = showsThinking;
    followUps_ = followUps;
    if (!streamingRenderDeferred_) {
        streamingRender_.stop();
    } else if (!streamingRender_.isActive()) {
        const auto waited = std::chrono::steady_clock::now() - streamingRenderedAt_;
        streamingRender_.start(std::max(std::chrono::milliseconds(1),
                                        streamingRenderInterval -
                                            std::chrono::duration_cast<std::chrono::milliseconds>(waited)));
    }
    Q_EMIT contentChanged();
}

int OxaConversationModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant OxaConversationModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case MessageIDRole: return qString(row.id);
    case IsPlayerRole: return row.isPlayer;
    case SpeakerLabelRole: return row.speakerLabel;
    case TextRole: return row.text;
    case PlainTextRole: return row.plainText;
    case FillColorRole: return row.isPlayer ? QStringLiteral("#1A87E9A9") : QStringLiteral("#1A1D1F");
    case OutlineColorRole: return row.isPlayer ? QStringLiteral("#4087E9A9") : QStringLiteral("#2A2E31");
    case LabelColorRole: return row.isPlayer ? QStringLiteral("#8E9599") : QStringLiteral("#87E9A9");
    case HasVerdictRole: return row.hasVerdict;
    case VerdictIconRole: return row.verdictIcon;
    case VerdictColorRole: return row.verdictIsCorrect ? QStringLiteral("#87E9A9") : QStringLiteral("#E59A3F");
    case VerdictLabelRole: return row.verdictLabel;
    case ShowsReadAloudRole: return row.showsReadAloud;
    case ReadAloudIconRole:
        return qString(OxaCoachSymbol::icon(OxaReadAloudButton::symbol(row.isReading, row.readAloudFailed)));
    case ReadAloudColorRole: return row.isReading ? QStringLiteral("#87E9A9") : QStringLiteral("#8E9599");
    case ReadAloudHelpRole: return row.readAloudHelp;
    case ReadAloudLabelRole: return row.readAloudLabel;
    case InterruptedRole: return row.interrupted;
    case OffersDiscussRole: return row.offersDiscuss;
    case DiscussTitleRole: return row.discussTitle;
    case DiscussHelpRole: return row.discussHelp;
    case IsLatestRole: return row.isLatest;
    }
    return {};
}

QHash<int, QByteArray> OxaConversationModel::roleNames() const {
    return {{MessageIDRole, "messageID"},         {IsPlayerRole, "isPlayer"},
            {SpeakerLabelRole, "speakerLabel"},   {TextRole, "richText"},
            {PlainTextRole, "plainText"},         {FillColorRole, "fillColor"},
            {OutlineColorRole, "outlineColor"},   {LabelColorRole, "labelColor"},
            {HasVerdictRole, "hasVerdict"},       {VerdictIconRole, "verdictIcon"},
            {VerdictColorRole, "verdictColor"},   {VerdictLabelRole, "verdictLabel"},
            {ShowsReadAloudRole, "showsReadAloud"}, {ReadAloudIconRole, "readAloudIcon"},
            {ReadAloudColorRole, "readAloudColor"}, {ReadAloudHelpRole, "readAloudHelp"},
            {ReadAloudLabelRole, "readAloudLabel"}, {InterruptedRole, "interrupted"},
            {OffersDiscussRole, "offersDiscuss"}, {DiscussTitleRole, "discussTitle"},
            {DiscussHelpRole, "discussHelp"},     {IsLatestRole, "isLatest"}};
}

} // namespace oxa
