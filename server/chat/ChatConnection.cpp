/*
 * Runs one client's chat session over a WebSocket, from handshake to close. Frames are read one at
 * a time: handle() passes each to its handler, and the next read starts only when that handler,
 * with its lookups and relay calls, is done. The first frame must be a connect that the account
 * check admits. Answers from the vault and the relay, and calls from outside, are posted to the
 * socket's executor, where the session's state is used. Whatever goes out passes through one
 * outbox, in which a close is the last entry.
 */
#include "Metrics.h"
#include "ChatConnection.h"

#include "AccountRules.h"
#include "ChatHub.h"
#include "ChatRelay.h"
#include "KeyHash.h"
#include "NameFold.h"
#include "PlayerTag.h"
#include "ServerLog.h"
#include "Store.h"
#include "Utf8.h"
#include "Vault.h"
#include "VaultProtocol.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

constexpr const char* kAppId = protocol::kChatAppId;

// Atomic because all connections of the process share it, whatever thread creates them.
std::atomic<std::uint64_t> connectionCounter{0};

bool isStringArray(const nlohmann::json& value) {
    if (!value.is_array()) {
        return false;
    }
    for (const auto& item : value) {
        if (!item.is_string()) {
            return false;
        }
    }
    return true;
}

// The string member `key`, or nullptr when it is missing or not a string.
const std::string* stringField(const nlohmann::json& frame, const char* key) {
    // The returned pointer leads into the frame, so it must not be used after the frame is gone;
    // callbacks that run later copy the text.
    const auto it = frame.find(key);
    if (it == frame.end() || !it->is_string()) {
        return nullptr;
    }
    return it->get_ptr<const std::string*>();
}

}  // namespace

ChatConnection::ChatConnection(beast::tcp_stream&& stream, ChatContext& context,
                               std::shared_ptr<ConnectionSlot> slot)
    : ws_(std::move(stream)),
      context_(context),
      hub_(context.chat),
      slot_(std::move(slot)),
      connectDeadline_(ws_.get_executor()),
      rate_(context.chat.limits().rateCount, context.chat.limits().rateWindow) {
    // The tag goes out as the origin of the messages this connection sends. The counter keeps the
    // tags of one process apart.
    tag_ = hub_.nextMessageId() + "/c" + std::to_string(++connectionCounter);
}

ChatConnection::~ChatConnection() {
    // Covers a connection that goes away without end() having run. After end() this is a second
    // leave for the same connection, which the hub has to accept.
    hub_.leave(this);
}

void ChatConnection::start(beast::http::request<beast::http::string_body> upgrade) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { res.set(beast::http::field::server, "vault-server"); }));
    ws_.read_message_max(kMaxFrame);
    upgrade_ = std::move(upgrade);  // kept until the handshake is answered
    // The callback holds the connection weakly, because the connection itself holds the slot and a
    // strong pointer could keep both alive for good. The work is posted, since a stop may come
    // from another thread.
    slot_->onStop([weak = weak_from_this(), strand = ws_.get_executor()] {
        asio::post(strand, [weak] {
            if (auto self = weak.lock()) {
                self->goAway();
            }
        });
    });
    ws_.async_accept(upgrade_, [self = shared_from_this()](beast::error_code ec) {
        self->upgrade_ = {};
        if (ec) {
            self->end();
            return;
        }
        self->accepted_ = true;
        // A stop that came during the handshake only set goingAway_, as there was nothing to close
        // then. Now that accepted_ is set, goAway() can send the close.
        if (self->goingAway_) {
            self->goAway();
            return;
        }
        // A client that never says who it is does not keep the connection.
        self->connectDeadline_.expires_after(self->context_.timeout);
        // A cancelled timer reports an error, but one that had already expired may still run
        // without one, so joined_ and closing_ are checked as well. The handler keeps the
        // connection alive until the timer fires or is cancelled, which is why close() and end()
        // cancel it.
        self->connectDeadline_.async_wait([self](beast::error_code e) {
            if (!e && !self->joined_ && !self->closing_) {
                self->close(websocket::close_code::policy_error, "no connect in time");
            }
        });
        self->read();
    });
}

// Starts the single read in flight. Each path through a handler has to end in read() or in a
// close: without either the session would go silent, and with two reads at once it would break
// Beast's rule of one read at a time.
void ChatConnection::read() {
    if (closing_) {
        return;
    }
    ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

void ChatConnection::onRead(beast::error_code ec) {
    if (ec) {
        end();  // closed, reset, timed out, or broke the WebSocket rules (Beast has closed it)
        return;
    }
    // The close may have been queued while this read was waiting; a frame that still arrives is
    // dropped unhandled.
    if (closing_) {
        in_.consume(in_.size());
        return;
    }
    if (!ws_.got_text()) {
        in_.consume(in_.size());
        close(websocket::close_code::unknown_data, "binary frames are not understood");
        return;
    }
    const std::optional<Json> frame = ChatFrames::request(beast::buffers_to_string(in_.data()));
    // The frame was parsed from a copy, so the buffer can be emptied here. Otherwise the next
    // message would be appended to this one.
    in_.consume(in_.size());
    if (!frame) {
        close(websocket::close_code::policy_error, "a frame must be one JSON object");
        return;
    }
    handle(*frame);
}

void ChatConnection::handle(const Json& frame) {
    const std::string* op = stringField(frame, "op");
    if (op == nullptr) {
        close(websocket::close_code::policy_error, "a frame needs an op");
        return;
    }
    // Until admit() sets joined_, connect is the one op allowed. Afterwards a second connect falls
    // through to the unknown op below and ends the session, so a connection cannot change its
    // account.
    if (!joined_) {
        if (*op == "connect") {
            onConnect(frame);
        } else {
            close(websocket::close_code::policy_error, "connect first");
        }
        return;
    }
    if (*op == "subscribe") {
        onSubscribe(frame);
    } else if (*op == "unsubscribe") {
        onUnsubscribe(frame);
    } else if (*op == "publish") {
        onPublish(frame);
    } else if (*op == "private") {
        onPrivate(frame);
    } else if (*op == "status") {
        const auto status = frame.find("status");
        if (status == frame.end() || !status->is_number_integer()) {
            close(websocket::close_code::policy_error, "status needs an integer status");
            return;
        }
        read();  // taken note of; nobody is told
    } else if (*op == "disconnect") {
        close(websocket::close_code::normal, "bye");
    } else {
        close(websocket::close_code::policy_error, "unknown op");
    }
}

bool ChatConnection::validName(const std::string& name) const {
    // The limit counts characters, not bytes. The same rule serves user ids, channel names and
    // private targets.
    return !name.empty() && utf8::length(name) <= hub_.limits().maxName && !utf8::hasControl(name);
}

// Checks the frame's form first, then lets the vault compare the account's key with the hash of
// the one sent. No read is started until the outcome is known, so no second frame can overtake the
// check.
void ChatConnection::onConnect(const Json& frame) {
    const std::string* appId = stringField(frame, "appId");
    const std::string* appVersion = stringField(frame, "appVersion");
    const std::string* userId = stringField(frame, "userId");
    const std::string* id = stringField(frame, "id");
    const std::string* key = stringField(frame, "key");
    if (!appId || !appVersion || !userId || !id || !key) {
        close(websocket::close_code::policy_error,
              "connect needs appId, appVersion, userId, id and key texts");
        return;
    }
    if (*appId != kAppId) {
        refuseAndClose("auth", "unknown application");
        return;
    }
    if (!validName(*userId)) {
        refuseAndClose("name", "the user id must be 1 to " + std::to_string(hub_.limits().maxName) +
                                   " characters without control characters");
        return;
    }
    // Turned away before any hashing or lookup, so values of extreme size cost the vault nothing.
    if (id->empty() || key->empty() || id->size() > AccountRules::kMaxIdBytes ||
        key->size() > AccountRules::kMaxKeyBytes) {
        refuseAndClose("auth", "unknown account or wrong key");
        return;
    }
    // The userId a client sends is its own idea of its name; the account
    // decides the name it speaks under.
    auto self = shared_from_this();
    // The rename count is taken before the read is queued and travels with the result, so that
    // admit() can tell whether a rename happened since. The key is hashed here, and only its hash
    // goes into the callback.
    context_.vault.read<Admission>(
        [id = *id, hash = KeyHash::of(*key), renames = hub_.renames()](Store& store) {
            Admission a;
            a.renames = renames;
            a.access = AccountRules::check(store.keyHash(id), hash);
            if (a.access == AccountRules::Access::Granted) {
                // The name is looked up only for a granted account; otherwise held stays empty and
                // admit() refuses before using it.
                a.held = store.heldName(id);
            }
            return a;
        },
        [self, id = *id](std::optional<Admission> admission) {
            asio::post(self->ws_.get_executor(), [self, id, admission] {
                // The connect deadline or a server stop may have closed the connection while the
                // vault was busy.
                if (self->closing_) {
                    return;
                }
                // An empty result means that the read itself failed, which says nothing about the
                // account, so the client is told to try again rather than that its key is wrong.
                if (!admission) {
                    self->refuseAndClose("unavailable",
                                         "the accounts cannot be checked now; try again later");
                    return;
                }
                self->admit(id, *admission);
            });
        });
}

// Turns a granted check into a session. The order matters: the hub has to accept the connection
// before joined_ is set, and the welcome comes last, because it starts the reading of further
// frames.
void ChatConnection::admit(const std::string& account, const Admission& admission) {
    if (admission.access == AccountRules::Access::Unknown) {
        refuseAndClose("auth", "the account is not registered");
        return;
    }
    if (admission.access == AccountRules::Access::Refused) {
        refuseAndClose("auth", "key mismatch");
        return;
    }
    // Either the account holds a name and playerTag stays empty, or it is shown under its tag. The
    // empty playerTag is what marks a named account below.
    const std::string name = admission.held ? admission.held->name : PlayerTag::name(account);
    const std::string playerTag = admission.held ? "" : PlayerTag::of(account);
    if (!hub_.join(shared_from_this(), account, name, playerTag)) {
        refuseAndClose(
            "limit", "at most " + std::to_string(hub_.limits().perAccount) + " chat connections per account");
        return;
    }
    joined_ = true;
    account_ = account;
    user_ = name;
    connectDeadline_.cancel();
    // The name above comes from the earlier read. If the count has moved since, that name may be
    // out of date, so it is read again and given to the hub, which by now knows this connection.
    if (hub_.renames() != admission.renames) {
        // A rename may have come between the read and the join.
        context_.vault.read<std::optional<HeldName>>(
            [account](Store& store) { return store.heldName(account); },
            [self = shared_from_this(), account](std::optional<std::optional<HeldName>> held) {
                // The outer optional is empty when the read failed, and then the name stays as it
                // is. The inner one is empty when the account holds no name, and then the tag is
                // used.
                if (held) {
                    self->hub_.rename(account, *held ? (*held)->name : PlayerTag::name(account),
                                      *held ? "" : PlayerTag::of(account));
                }
            });
    }
    // Uses user_ at the time it runs, so a rename handled before then already shows in the
    // welcome.
    const auto welcome = [self = shared_from_this()] {
        self->send(ChatFrames::connected(self->user_));
        self->read();
    };
    if (playerTag.empty()) {
        welcome();
        return;
    }
    // Once connected, the tag finds this account from every server.
    hub_.relay().announce(playerTag, account, [self = shared_from_this(), welcome](bool) {
        asio::post(self->ws_.get_executor(), welcome);
    });
}

// Subscribes to each channel it can and answers with one result per name asked for, in the same
// order. A bad name or a full list fails that entry alone, not the whole frame.
void ChatConnection::onSubscribe(const Json& frame) {
    const auto channels = frame.find("channels");
    if (channels == frame.end() || !isStringArray(*channels)) {
        close(websocket::close_code::policy_error, "subscribe needs a list of channel names");
        return;
    }
    std::size_t count = 0;
    const auto history = frame.find("history");
    if (history != frame.end()) {
        if (!history->is_number_integer()) {
            close(websocket::close_code::policy_error, "history must be an integer");
            return;
        }
        // The sign is tested before the cast, because a negative number would turn into a huge
        // unsigned one. With a limit of 50, -5 gives 0, 20 gives 20 and 80 gives 50.
        const std::int64_t asked = history->get<std::int64_t>();
        count =
            asked <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(asked), hub_.limits().history);
    }
    std::vector<std::string> names;
    std::vector<bool> results;
    std::vector<std::string> joined;
    for (const auto& c : *channels) {
        const std::string& name = c.get_ref<const std::string&>();
        bool ok = validName(name);
        // A channel already subscribed to, or named twice in the list, reports success but is not
        // joined again, so its history is not sent a second time.
        if (ok && !channels_.count(name)) {
            ok = channels_.size() < hub_.limits().maxChannels;
            if (!ok) {
                Metrics::get().refused(Metrics::Refusal::ChatChannels);
            } else {
                channels_.insert(name);
                // The entry's presence, even while empty, makes deliverLive() hold messages back.
                // It is made only when a history will follow, since sendHistories() is what
                // removes it; with a count of 0 the channel would stay on hold.
                if (count > 0) {
                    pending_[name];  // live messages wait for the history
                }
                hub_.subscribe(this, name);
                joined.push_back(name);
            }
        }
        names.push_back(name);
        results.push_back(ok);
    }
    // Queued before any history, so the client learns the results before the first messages
    // arrive.
    send(ChatFrames::subscribed(names, results));
    sendHistories(std::move(joined), 0, count);
}

// Handles one channel per call and calls itself for the next when the relay has answered. Only
// after the last one does reading go on, so an unsubscribe cannot come between a subscribe and its
// histories.
void ChatConnection::sendHistories(std::vector<std::string> channels, std::size_t index, std::size_t count) {
    if (count == 0 || index >= channels.size()) {
        read();
        return;
    }
    // A copy, because the list itself is moved into the callback within the same call.
    const std::string channel = channels[index];
    hub_.relay().history(channel, count,
                         [self = shared_from_this(), channels = std::move(channels), index,
                          count](std::vector<ChatMessage> list) mutable {
                             asio::post(self->ws_.get_executor(),
                                        [self, channels = std::move(channels), index, count,
                                         list = std::move(list)]() mutable {
                                            const std::string& channel = channels[index];
                                            if (!list.empty()) {
                                                self->send(ChatFrames::messages(channel, list));
                                            }
                                            // A message sent around the time of the subscribe can
                                            // be both in the history and among those held back.
                                            // With history ids 1, 2, 3 and waiting ids 3, 4, only
                                            // 4 is sent after the history.
                                            std::unordered_set<std::string> seen;
                                            for (const ChatMessage& m : list) {
                                                seen.insert(m.id);
                                            }
                                            // Taking the list and erasing the entry ends the hold:
                                            // later messages go straight out. This runs in one
                                            // handler, so none can slip in ahead of those waiting.
                                            // If end() has cleared pending_, the list is simply
                                            // empty.
                                            auto waiting = std::move(self->pending_[channel]);
                                            self->pending_.erase(channel);
                                            for (auto& [id, frame] : waiting) {
                                                if (!seen.count(id)) {
                                                    self->send(std::move(frame));
                                                }
                                            }
                                            self->sendHistories(std::move(channels), index + 1, count);
                                        });
                         });
}

void ChatConnection::onUnsubscribe(const Json& frame) {
    const auto channels = frame.find("channels");
    if (channels == frame.end() || !isStringArray(*channels)) {
        close(websocket::close_code::policy_error, "unsubscribe needs a list of channel names");
        return;
    }
    std::vector<std::string> names;
    for (const auto& c : *channels) {
        const std::string& name = c.get_ref<const std::string&>();
        // A name that was not subscribed to is skipped here but still listed in the answer.
        if (channels_.erase(name)) {
            hub_.unsubscribe(this, name);
            pending_.erase(name);
        }
        names.push_back(name);
    }
    send(ChatFrames::unsubscribed(names));
    read();
}

// The length is checked first, so a message that is too long does not use up part of the rate. One
// that passes stays counted even if it cannot be delivered later.
bool ChatConnection::allowMessage(const std::string& text) {
    if (utf8::length(text) > hub_.limits().maxMessage) {
        refuse("too long",
               "a message may hold at most " + std::to_string(hub_.limits().maxMessage) + " characters");
        return false;
    }
    if (!rate_.allow(RateWindow::Clock::now())) {
        Metrics::get().refused(Metrics::Refusal::ChatRate);
        refuse("rate", "too many messages; wait a few seconds");
        return false;
    }
    Metrics::get().chatMessage();
    return true;
}

// Builds the message that publish and private share; the member pointer selects whether the
// destination goes into channel or target. When it returns nothing, the client has been answered
// and reading has resumed or the connection is closing, so the caller must just return.
std::optional<ChatMessage> ChatConnection::outgoing(const Json& frame, const char* destination,
                                                    std::string ChatMessage::*field, const char* refusal) {
    const std::string* to = stringField(frame, destination);
    const std::string* text = stringField(frame, "message");
    if (!to || !text) {
        close(websocket::close_code::policy_error,
              std::string("needs a ") + destination + " and a message text");
        return std::nullopt;
    }
    if (!validName(*to)) {
        refuse(destination, refusal);
        read();
        return std::nullopt;
    }
    if (!allowMessage(*text)) {
        read();
        return std::nullopt;
    }
    ChatMessage m;
    m.id = hub_.nextMessageId();
    m.*field = *to;
    m.sender = user_;  // whatever the frame claims
    m.origin = tag_;
    m.text = *text;
    return m;
}

// Makes the callback that finishes a publish or a private message. Reading resumes only here, so
// one client's messages reach the relay one after another. A null copy means that success gets no
// answer from this callback.
ChatRelay::Done ChatConnection::relayed(ChatFrames::Frame copy) {
    return [self = shared_from_this(), copy = std::move(copy)](bool delivered) {
        asio::post(self->ws_.get_executor(), [self, copy, delivered] {
            if (!delivered) {
                self->refuse("unavailable", "the message could not be sent; try again later");
            } else if (copy) {
                self->send(copy);
            }
            self->read();
        });
    };
}

void ChatConnection::onPublish(const Json& frame) {
    std::optional<ChatMessage> m = outgoing(frame, "channel", &ChatMessage::channel, "no such channel name");
    if (m) {
        hub_.relay().publish(std::move(*m), relayed(nullptr));
    }
}

// Finds the one account the target means, by tag through the relay or by name in the vault. Each
// way ends in a single call of done, which either refuses and reads on or sends the message.
void ChatConnection::onPrivate(const Json& frame) {
    std::optional<ChatMessage> m = outgoing(frame, "target", &ChatMessage::target, "no such player");
    if (!m) {
        return;
    }
    // The target names a player: a name an account holds, or the tag of a
    // nameless player who is connected. Only that account receives it.
    struct Found {
        bool lookedUp = true;  // false when the accounts could not be looked up
        std::optional<std::string> account;
        std::string name;
    };
    const std::string folded = NameFold::key(m->target);
    const auto done = [self = shared_from_this(), m = *m](Found found) {
        asio::post(self->ws_.get_executor(), [self, m, found = std::move(found)]() mutable {
            if (!found.lookedUp) {
                self->refuse("unavailable", "the message could not be sent; try again later");
            } else if (!found.account) {
                self->refuse("target", "no single player goes by that name");
            } else {
                m.target = std::move(*found.account);
                m.targetName = std::move(found.name);
                self->sendPrivateTo(std::move(m));
                // Returns without reading: the callback from relayed() does that once the relay
                // has answered.
                return;
            }
            self->read();
        });
    };
    // Tags are tried before reserved(), which is true for them as well and would refuse them all.
    if (const std::optional<std::string> playerTag = NameFold::tag(folded)) {
        hub_.relay().findNameless(*playerTag,
                                  [done, playerTag](std::optional<std::vector<std::string>> accounts) {
                                      if (!accounts) {
                                          done(Found{false, std::nullopt, ""});
                                      } else if (accounts->size() == 1) {
                                          done(Found{true, accounts->front(), "Player #" + *playerTag});
                                      } else {
                                          done(Found{true, std::nullopt, ""});
                                      }
                                  });
        return;
    }
    // What is left here is a blank target or a bare "player" without a tag; neither can belong to
    // an account, so the vault is not asked.
    if (folded.empty() || NameFold::reserved(folded)) {
        done(Found{true, std::nullopt, ""});
        return;
    }
    context_.vault.read<std::optional<HeldName>>(
        [folded](Store& store) { return store.nameHolder(folded); },
        [done](std::optional<std::optional<HeldName>> holder) {
            // The outer optional is empty when the lookup failed, the inner one when nobody holds
            // the name. The client gets "try again later" for the first and "no single player" for
            // the second.
            if (!holder) {
                done(Found{false, std::nullopt, ""});
            } else if (*holder) {
                done(Found{true, (*holder)->account, (*holder)->name});
            } else {
                done(Found{true, std::nullopt, ""});
            }
        });
}

void ChatConnection::sendPrivateTo(ChatMessage message) {
    // The sending connection gets its own copy once the message is on its way.
    ChatFrames::Frame copy = ChatFrames::privateMessage(message);
    // The copy has to be made before this line, which moves the message away.
    hub_.relay().sendPrivate(std::move(message), relayed(std::move(copy)));
}

void ChatConnection::rename(std::string name) {
    // Posted so that user_ changes between handlers and not while one is using it. A message
    // already built keeps the old name.
    asio::post(ws_.get_executor(), [self = shared_from_this(), name = std::move(name)]() mutable {
        self->user_ = std::move(name);
    });
}

void ChatConnection::expel() {
    asio::post(ws_.get_executor(), [self = shared_from_this()] {
        self->refuseAndClose("auth", "the account has moved to another device");
    });
}

void ChatConnection::deliverLive(const std::string& channel, const std::string& id, ChatFrames::Frame frame) {
    asio::post(ws_.get_executor(),
               [self = shared_from_this(), channel, id, frame = std::move(frame)]() mutable {
                   // The client may have unsubscribed between the post and this moment.
                   if (!self->channels_.count(channel)) {
                       return;
                   }
                   // While the channel has an entry, its history is still on the way; the id is
                   // kept beside the frame so that sendHistories() can leave out what the history
                   // already held.
                   const auto waiting = self->pending_.find(channel);
                   if (waiting != self->pending_.end()) {
                       waiting->second.emplace_back(id, std::move(frame));
                       return;
                   }
                   self->send(std::move(frame));
               });
}

void ChatConnection::deliver(ChatFrames::Frame frame) {
    asio::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
        self->send(std::move(frame));
    });
}

void ChatConnection::send(ChatFrames::Frame frame) {
    // Nothing may be queued behind a close, so late answers and deliveries are dropped silently.
    if (closing_ || ended_) {
        return;
    }
    if (outbox_.size() >= kMaxOutbox) {
        // The client does not read what it is sent: let it go.
        ServerLog::line("chat: " + ServerLog::clean(account_) + " reads too slowly; connection dropped");
        closing_ = true;
        outbox_.clear();
        // No close frame is tried, as it would have to wait behind the frames the client is not
        // reading. Operations in flight end with an error instead, and their handlers call end().
        beast::get_lowest_layer(ws_).close();
        return;
    }
    outbox_.push_back({std::move(frame), std::nullopt});
    writeNext();
}

void ChatConnection::refuse(const std::string& reason, const std::string& message) {
    send(ChatFrames::refused(reason, message));
}

void ChatConnection::refuseAndClose(const std::string& reason, const std::string& message) {
    ServerLog::line("chat: refused (" + reason + ") " + ServerLog::clean(account_.empty() ? "-" : account_));
    // The refusal must be queued before close(), which sets closing_ and makes send() drop
    // whatever follows.
    refuse(reason, message);
    close(websocket::close_code::policy_error, reason);
}

void ChatConnection::close(websocket::close_code code, const std::string& why) {
    // The first close wins; a later one with another code or reason is ignored.
    if (closing_ || ended_) {
        return;
    }
    // The close takes its turn in the outbox, so frames queued earlier, such as the reason for a
    // refusal, still go out first.
    outbox_.push_back({nullptr, websocket::close_reason(code, why)});
    closing_ = true;
    connectDeadline_.cancel();
    writeNext();
}

void ChatConnection::writeNext() {
    // Beast allows one write at a time. While writing_ is set, new entries just wait, and the
    // handler of the current write calls this again.
    if (writing_ || outbox_.empty() || ended_) {
        return;
    }
    writing_ = true;
    Out& next = outbox_.front();
    if (next.close) {
        // The session ends here whether or not the close succeeded.
        ws_.async_close(*next.close, [self = shared_from_this()](beast::error_code) {
            self->writing_ = false;
            self->outbox_.clear();
            self->end();
        });
        return;
    }
    ws_.text(true);
    ws_.async_write(asio::buffer(*next.frame),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        self->writing_ = false;
                        if (ec) {
                            self->outbox_.clear();
                            self->end();
                            return;
                        }
                        // send() may have emptied the outbox during this write, when it dropped a
                        // slow client.
                        if (!self->outbox_.empty()) {
                            self->outbox_.pop_front();
                        }
                        self->writeNext();
                    });
}

void ChatConnection::goAway() {
    goingAway_ = true;
    // Before the upgrade is answered there is no WebSocket to close yet: the
    // accept does it as soon as there is.
    if (accepted_) {
        close(websocket::close_code::going_away, "server stopping");
    }
}

void ChatConnection::end() {
    // A failed read and a failed write can both lead here, so the second call does nothing. The
    // object itself lives on until the last handler holding it has run.
    if (ended_) {
        return;
    }
    ended_ = true;
    connectDeadline_.cancel();
    hub_.leave(this);
    pending_.clear();
}
