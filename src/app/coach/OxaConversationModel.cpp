/*
 * Turns the coach's transcript into list rows and the text stretches drawn inside them. A change
 * of coach, filter or coach state ends in refresh, which builds the whole row list anew and
 * compares it with the rows on show, so only real differences reach the view as row changes. While
 * rows are built, each message's stretch model is updated too, so streamed text reaches its bubble
 * through that nested model's own signals. Both levels rely on stable identity: rows are matched
 * by message id, and a message keeps one stretch model for as long as it is shown.
 */
#include "app/coach/OxaConversationModel.h"

#include "app/coach/OxaCoachSymbol.h"
#include "app/coach/OxaComposerView.h"
#include "app/design/ThemeColors.h"
#include "application/coach/channel/OxaMarkdownRenderer.h"
#include "app/screenmodel/QtText.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace oxa {

namespace {

QString conversationEscaped(const std::string& text) { return qString(text).toHtmlEscaped(); }

// Where the last stretch of a streaming text ends being the last: at a line break (which
// belongs to neither stretch, as the next one starts on a line of its own), or, in a line longer
// than `length`, after the first space past that length. None while the stretch is still short.
std::optional<std::pair<size_t, size_t>> finishedStretchEnd(const std::string& text, size_t start, size_t length) {
    // The first number of the result is where the stretch's text stops, the second where the next
    // stretch begins. They differ only at a line break: "Hi", a line break and "there", cut from
    // 0, give 2 and 3.
    const size_t limit = std::min(text.size(), start + length);
    const size_t lineBreak = text.find('\n', start);
    if (lineBreak != std::string::npos && lineBreak < limit) return std::pair{lineBreak, lineBreak + 1};
    if (text.size() - start <= length) return std::nullopt;
    // With a start of 0, a length of 1000 and the next space at 1004, both numbers are 1005, so
    // the space stays with the finished stretch and no character is lost. The search begins at the
    // limit itself, so a space at 1000 counts too.
    const size_t space = text.find(' ', limit);
    // A line break that comes before the next space still ends the stretch. With neither, as in
    // one very long word, the stretch keeps growing past the length.
    if (space == std::string::npos || (lineBreak != std::string::npos && lineBreak < space)) {
        if (lineBreak != std::string::npos) return std::pair{lineBreak, lineBreak + 1};
        return std::nullopt;
    }
    return std::pair{space + 1, space + 1};
}

} // namespace

int OxaMessageStretches::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row asked for its own children has none.
    return parent.isValid() ? 0 : static_cast<int>(stretches_.size());
}

QVariant OxaMessageStretches::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const Stretch& stretch = stretches_[static_cast<size_t>(index.row())];
    if (role == RichTextRole) return stretch.richText;
    if (role == PlainTextRole) return stretch.plainText;
    return {};
}

QHash<int, QByteArray> OxaMessageStretches::roleNames() const {
    return {{RichTextRole, "richText"}, {PlainTextRole, "plainText"}};
}

OxaMessageStretches::Stretch OxaMessageStretches::stretchOf(std::string_view text) const {
    const std::string owned(text);
    return {OxaConversationModel::richText(owned, interpretsMarkdown_), qString(owned)};
}

void OxaMessageStretches::replaceAll(std::vector<Stretch> stretches) {
    // A finished message is shown again on each refresh, so equal stretches must not reset the
    // model: a reset would make the view build its delegates again.
    if (stretches == stretches_) return;
    beginResetModel();
    stretches_ = std::move(stretches);
    endResetModel();
}

void OxaMessageStretches::showFinished(const QString& richText, const QString& plainText) {
    // Leaving streaming mode makes a later showStreaming cut its text from the start instead of
    // building on this row.
    isStreaming_ = false;
    finishedText_.clear();
    lastStretchStart_ = 0;
    replaceAll({Stretch{richText, plainText}});
}

void OxaMessageStretches::showStreaming(const std::string& text, bool interpretsMarkdown) {
    // Worked out before the two flags are overwritten. After a switch of markdown handling, or
    // after showFinished, the rows on show cannot be extended.
    const bool sameKind = interpretsMarkdown == interpretsMarkdown_ && isStreaming_;
    interpretsMarkdown_ = interpretsMarkdown;
    isStreaming_ = true;
    // A text that no longer begins with the finished stretches is cut again from the start.
    const bool grows = sameKind && !stretches_.empty() && text.size() >= lastStretchStart_ &&
                       text.compare(0, lastStretchStart_, finishedText_, 0, lastStretchStart_) == 0;
    if (!grows) {
        lastStretchStart_ = 0;
        std::vector<Stretch> cut;
        // Each pass cuts one stretch and moves the start past it. What remains becomes the last
        // row even when it is empty, so a streaming message has at least one row for the next
        // piece to grow.
        while (const auto end = finishedStretchEnd(text, lastStretchStart_, streamingStretchLength)) {
            cut.push_back(stretchOf(std::string_view(text).substr(lastStretchStart_, end->first - lastStretchStart_)));
            lastStretchStart_ = end->second;
        }
        cut.push_back(stretchOf(std::string_view(text).substr(lastStretchStart_)));
        // Kept with its line breaks, so its length equals lastStretchStart_ and the next text can
        // be compared with it byte by byte.
        finishedText_ = text.substr(0, lastStretchStart_);
        replaceAll(std::move(cut));
        return;
    }
    // The last row takes its final text once it is finished, then new rows follow it.
    size_t row = stretches_.size() - 1;
    // With the rows "Hi" and "the" on show, a text of "Hi", "there" and "you" on three lines sets
    // row 1 to "there" and adds row 2 with "you"; row 0 is not touched.
    while (const auto end = finishedStretchEnd(text, lastStretchStart_, streamingStretchLength)) {
        place(row++, stretchOf(std::string_view(text).substr(lastStretchStart_, end->first - lastStretchStart_)));
        lastStretchStart_ = end->second;
    }
    // Only the newly finished part is appended. The length of finishedText_ must match
    // lastStretchStart_ again before the next call compares the texts.
    finishedText_.append(text, finishedText_.size(), lastStretchStart_ - finishedText_.size());
    place(row, stretchOf(std::string_view(text).substr(lastStretchStart_)));
}

// The row is at most the current number of stretches, as the caller counts up from the last row,
// so an insertion goes at the end. An unchanged stretch emits nothing.
void OxaMessageStretches::place(size_t row, Stretch stretch) {
    const int at = static_cast<int>(row);
    if (row < stretches_.size()) {
        if (stretches_[row] == stretch) return;
        stretches_[row] = std::move(stretch);
        Q_EMIT dataChanged(index(at), index(at));
        return;
    }
    beginInsertRows(QModelIndex(), at, at);
    stretches_.push_back(std::move(stretch));
    endInsertRows();
}

OxaConversationModel::OxaConversationModel(QObject* parent) : QAbstractListModel(parent) {}

QString OxaConversationModel::richText(const std::string& text, bool interpretsMarkdown, const QString& strongColor) {
    // Rich text cannot name a theme token, so the link takes the accent's value.
    static const QString linkColor = themeToken("accent").name();
    // The pre-wrap style keeps line breaks and repeated spaces, which rich text would otherwise
    // collapse.
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    for (const OxaTextRun& run : OxaMarkdownRenderer::runs(text, interpretsMarkdown)) {
        // Escaping comes before the tags are added, so markup typed in a message shows as plain
        // characters while the tags added here still work.
        QString piece = conversationEscaped(run.text);
        // Tags are wrapped from the inside out in a fixed order, code innermost and the link's
        // underline outermost, so a run with several styles stays properly nested.
        if (run.isCode) piece = QStringLiteral("<code>") + piece + QStringLiteral("</code>");
        if (run.isBold && !strongColor.isEmpty())
            piece = QStringLiteral("<b style=\"color:%1\">").arg(strongColor) + piece + QStringLiteral("</b>");
        else if (run.isBold)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        if (run.isItalic) piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (run.isStrikethrough) piece = QStringLiteral("<s>") + piece + QStringLiteral("</s>");
        // A link is shown as one; its target is never opened from here.
        if (run.link) piece = QStringLiteral("<u style=\"color:%1\">").arg(linkColor) + piece + QStringLiteral("</u>");
        html += piece;
    }
    html += QStringLiteral("</span>");
    return html;
}

void OxaConversationModel::setCoach(OxaCoachViewModel* coach) {
    if (coach_ == coach) return;
    // The old connection goes first, so a replaced coach no longer triggers refresh. Without a
    // coach, the refresh below leaves an empty list.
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
    // The id matters only to the element and activity kinds. A kind that matches none of the names
    // falls back to the global thread.
    const std::string id = filterID_.toStdString();
    if (filterKind_ == QStringLiteral("element")) return OxaTranscriptFilter{OxaTranscriptFilter::Element{id}};
    if (filterKind_ == QStringLiteral("activity")) return OxaTranscriptFilter{OxaTranscriptFilter::Activity{id}};
    if (filterKind_ == QStringLiteral("all")) return OxaTranscriptFilter{OxaTranscriptFilter::All{}};
    return OxaTranscriptFilter{OxaTranscriptFilter::Global{}};
}

const QString& OxaConversationModel::cachedRichText(const OxaTranscriptMessage& message) {
    const bool isCoach = message.role == OxaTranscriptRole::oxa;
    const std::string shown = OxaMessagePresentation::displayText(message);
    // The entry is created empty on first use. Since richText wraps even an empty text in a span,
    // an empty result can only mean that nothing has been rendered yet. A message whose text has
    // changed is rendered again into the same entry.
    auto& entry = richTexts_[message.id];
    if (entry.second.isEmpty() || entry.first != shown) entry = {shown, richText(shown, isCoach)};
    return entry.second;
}

OxaMessageStretches* OxaConversationModel::stretchesOf(const std::string& messageID) {
    // This is a reference into the map, where a missing id starts as a null pointer, so assigning
    // the new object also stores it.
    OxaMessageStretches*& stretches = stretches_[messageID];
    if (!stretches) stretches = new OxaMessageStretches(this);
    return stretches;
}

// Gathers what the bubble shows from the message and the layer. It also writes to the message's
// stretch model on the way, so calling it has an effect beyond the returned row.
OxaConversationModel::Row OxaConversationModel::makeRow(const OxaLayerModel& layer, const OxaTranscriptMessage& message,
                                                        bool isLatest) {
    Row row;
    row.id = message.id;
    row.isPlayer = message.role == OxaTranscriptRole::player;
    row.speakerLabel = qString(OxaMessagePresentation::headerLabel(
        message, [&layer](const std::string& elementID) { return layer.elementLabel(elementID); }));
    // A streaming message is drawn from its stretches alone: its whole text is rendered once,
    // when it ends.
    const std::string displayed = OxaMessagePresentation::displayText(message);
    row.plainText = qString(displayed);
    row.stretches = stretchesOf(message.id);
    if (message.isStreaming) {
        // The row's rich text stays empty here. Its plain text still grows, so refresh sees the
        // row as changed, while the stretch model remains the same object and the bubble keeps its
        // finished stretches.
        row.stretches->showStreaming(displayed, message.role == OxaTranscriptRole::oxa);
    } else {
        row.text = cachedRichText(message);
        row.stretches->showFinished(row.text, row.plainText);
    }
    // Without a mark the verdict fields keep their defaults.
    if (const auto mark = OxaMessagePresentation::verdictMark(message)) {
        row.hasVerdict = true;
        row.verdictIcon = qString(rawValue(mark->icon));
        row.verdictIsCorrect = mark->isCorrect;
        row.verdictLabel = qString(mark->accessibilityLabel);
    }
    row.isReading = layer.speakingMessageID() == message.id;
    row.readAloudFailed = layer.readAloudFailedMessageID() == message.id;
    // The button stays while this message is being read even if it does not qualify for reading
    // aloud, so that its stop state remains visible.
    row.showsReadAloud = layer.canReadAloud(message) || row.isReading;
    const OxaReadAloudCopy copy = OxaReadAloudCopy::forMessage(row.isReading, row.readAloudFailed);
    row.readAloudHelp = qString(copy.help);
    row.readAloudLabel = qString(copy.accessibilityLabel);
    // In Listen the reply reads itself: its failure is said on it, not only in the button's
    // tooltip, once the coach has found out why, and while no notice on screen says it already.
    if (row.readAloudFailed && layer.readAloudFailure() && !layer.isToldOnScreen(*layer.readAloudFailure()))
        row.readAloudFailure = qString(layer.readAloudFailure()->message);
    row.interrupted = message.interrupted;
    row.offersDiscuss = OxaTranscriptStore::isFinishedCoachReply(message) && message.isEligibleForActions;
    row.discussTitle = qString(OxaMessagePresentation::discussLabel(layer.discussingMessageID() == message.id));
    row.discussHelp = qString(OxaMessagePresentation::discussHelp(layer.isLiveAvailable()));
    row.isLatest = isLatest;
    return row;
}

// The order of the steps matters: new rows are made, compared with the old ones, then taken over,
// and the signals about the content as a whole come last. Without a layer the new list is empty.
void OxaConversationModel::refresh() {
    OxaLayerModel* layer = coach_ ? coach_->layer() : nullptr;
    std::vector<Row> rows;
    bool showsThinking = false;
    QStringList followUps;
    std::vector<OxaTranscriptMessage> messages;
    if (layer) {
        messages = layer->messages(filter());
        // Looked up within the filtered messages, so the mark belongs to this thread. When the
        // latest message changes, the row that held the mark before changes as well.
        const auto latest = OxaLayerModel::latestCoachMessageID(messages);
        rows.reserve(messages.size());
        for (const OxaTranscriptMessage& message : messages) rows.push_back(makeRow(*layer, message, latest == message.id));
        showsThinking = layer->showsThinkingBubble(filter(), messages);
        for (const std::string& followUp : OxaLayerModel::latestFollowUps(messages)) followUps.append(qString(followUp));
    }

    // Rows keep their place while the thread only grows; anything else is a new list.
    bool samePrefix = rows.size() >= rows_.size();
    for (size_t index = 0; samePrefix && index < rows_.size(); ++index) samePrefix = rows[index].id == rows_[index].id;
    // What the activity itself adds moves its thread on; the player's questions and their
    // answers do not.
    bool movedOn = false;
    if (layer && filterKind_ == QStringLiteral("activity")) {
        movedOn = !samePrefix && !messages.empty();
        // This must run while rows_ is still the old list: its size marks where the new messages
        // begin, so a message already on show does not move the thread on a second time.
        for (size_t index = samePrefix ? rows_.size() : 0; !movedOn && index < messages.size(); ++index)
            movedOn = messages[index].kind == OxaTranscriptMessageKind::authored ||
                      layer->automaticReplyActivities().contains(messages[index].id);
    }
    if (!samePrefix) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    } else {
        for (size_t index = 0; index < rows_.size(); ++index) {
            // An unchanged row emits nothing, so its bubble is left alone.
            if (rows_[index] == rows[index]) continue;
            rows_[index] = std::move(rows[index]);
            const QModelIndex changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
        if (rows.size() > rows_.size()) {
            // Qt needs the inclusive range announced before the rows go in: growing from 2 rows to
            // 4 announces 2 to 3.
            const int first = static_cast<int>(rows_.size());
            beginInsertRows(QModelIndex(), first, static_cast<int>(rows.size()) - 1);
            for (size_t index = rows_.size(); index < rows.size(); ++index) rows_.push_back(std::move(rows[index]));
            endInsertRows();
        }
    }
    // Messages no longer shown let their stretches go once no delegate reads them.
    std::unordered_set<std::string> shownIDs;
    // Collected after rows_ has been updated, so the stretch models just made for new messages are
    // kept.
    for (const Row& row : rows_) shownIDs.insert(row.id);
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        if (shownIDs.contains(it->first)) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, since a delegate may still hold the model during this
        // refresh. A message that comes back later gets a new one.
        it->second->deleteLater();
        it = stretches_.erase(it);
    }
    showsThinking_ = showsThinking;
    followUps_ = followUps;
    // Emitted on every refresh, changed or not, and only after the rows and the stored values are
    // in place, so a handler reads the new state. The moved-on signal follows it for the same
    // reason.
    Q_EMIT contentChanged();
    if (movedOn) Q_EMIT activityMovedOn();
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
    case FillTokenRole:
        return row.isPlayer ? QStringLiteral("oxaPlayerMessageFill") : QStringLiteral("oxaMessageBackground");
    case OutlineTokenRole: return row.isPlayer ? QStringLiteral("oxaPlayerMessageBorder") : QStringLiteral("border");
    case LabelTokenRole: return row.isPlayer ? QStringLiteral("textMuted") : QStringLiteral("accent");
    case HasVerdictRole: return row.hasVerdict;
    case VerdictIconRole: return row.verdictIcon;
    // A row without a verdict also answers "warning" here, so the token means something only
    // together with HasVerdictRole.
    case VerdictTokenRole: return row.verdictIsCorrect ? QStringLiteral("accent") : QStringLiteral("warning");
    case VerdictLabelRole: return row.verdictLabel;
    case ShowsReadAloudRole: return row.showsReadAloud;
    case ReadAloudIconRole:
        return qString(OxaCoachSymbol::icon(OxaReadAloudButton::symbol(row.isReading, row.readAloudFailed)));
    case ReadAloudTokenRole: return row.isReading ? QStringLiteral("accent") : QStringLiteral("textMuted");
    case ReadAloudHelpRole: return row.readAloudHelp;
    case ReadAloudLabelRole: return row.readAloudLabel;
    case ReadAloudFailureRole: return row.readAloudFailure;
    case InterruptedRole: return row.interrupted;
    case OffersDiscussRole: return row.offersDiscuss;
    case DiscussTitleRole: return row.discussTitle;
    case DiscussHelpRole: return row.discussHelp;
    case IsLatestRole: return row.isLatest;
    // Handed over as a QObject pointer, a form QML can use as a model. It is null if the stretch
    // model has been deleted.
    case StretchesRole: return QVariant::fromValue(static_cast<QObject*>(row.stretches.data()));
    }
    return {};
}

QHash<int, QByteArray> OxaConversationModel::roleNames() const {
    // Delegates reach the values by these names, so a renamed entry must be renamed in the view
    // too. TextRole goes out as "richText" and is empty while its message streams.
    return {{MessageIDRole, "messageID"},         {IsPlayerRole, "isPlayer"},
            {SpeakerLabelRole, "speakerLabel"},   {TextRole, "richText"},
            {PlainTextRole, "plainText"},         {FillTokenRole, "fillToken"},
            {OutlineTokenRole, "outlineToken"},   {LabelTokenRole, "labelToken"},
            {HasVerdictRole, "hasVerdict"},       {VerdictIconRole, "verdictIcon"},
            {VerdictTokenRole, "verdictToken"},   {VerdictLabelRole, "verdictLabel"},
            {ShowsReadAloudRole, "showsReadAloud"}, {ReadAloudIconRole, "readAloudIcon"},
            {ReadAloudTokenRole, "readAloudToken"}, {ReadAloudHelpRole, "readAloudHelp"},
            {ReadAloudLabelRole, "readAloudLabel"}, {ReadAloudFailureRole, "readAloudFailure"},
            {InterruptedRole, "interrupted"},
            {OffersDiscussRole, "offersDiscuss"}, {DiscussTitleRole, "discussTitle"},
            {DiscussHelpRole, "discussHelp"},     {IsLatestRole, "isLatest"},
            {StretchesRole, "stretches"}};
}

} // namespace oxa
