#include "engine/platform/key_value_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_directory.h"

namespace engine {

namespace {

// "GlBx" in the file header marks the file as ours; the version is the table layout.
constexpr int kApplicationId = 0x476C4278;
constexpr int kLayoutVersion = 1;

constexpr const char* kCreateLayout =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// One prepared statement, reset and unbound after every use.
class Statement {
 public:
  Statement() = default;
  // Check the result: a file that is not a database already fails here.
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept {
    std::swap(stmt_, other.stmt_);
    return *this;
  }

  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
  int Step() { return sqlite3_step(stmt_); }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs one statement that takes no parameters; the error text when it fails.
std::optional<std::string> Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return std::nullopt;
  std::string text = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return text;
}

// The first column of the first row, as an integer or text; the error text when it fails.
struct Scalar {
  std::int64_t number = 0;
  std::string text;
  std::optional<std::string> error;
};

Scalar QueryScalar(sqlite3* db, const char* sql) {
  Scalar result;
  Statement statement(db, sql);
  if (!statement) {
    result.error = sqlite3_errmsg(db);
    return result;
  }
  int rc = statement.Step();
  if (rc == SQLITE_ROW) {
    result.number = sqlite3_column_int64(statement.get(), 0);
    if (const unsigned char* text = sqlite3_column_text(statement.get(), 0)) {
      result.text = reinterpret_cast<const char*>(text);
    }
  } else if (rc != SQLITE_DONE) {
    result.error = sqlite3_errmsg(db);
  }
  return result;
}

bool HasOurColumns(sqlite3* db) {
  Statement info(db, "SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid");
  if (!info) return false;
  std::vector<std::pair<std::string, int>> columns;
  while (info.Step() == SQLITE_ROW) {
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)),
                         sqlite3_column_int(info.get(), 1));
  }
  return columns == std::vector<std::pair<std::string, int>>{{"key", 1}, {"value", 0}};
}

// The first problem the integrity check finds with the file's structure. A value of a kind
// the table does not allow (a REAL or BLOB another tool wrote, a NULL) is not damage: reads
// of that one key give its fallback, and the rest of the save is kept.
std::optional<std::string> StructuralDamage(sqlite3* db) {
  Execute(db, "PRAGMA ignore_check_constraints = ON");
  Statement check(db, "PRAGMA quick_check(100)");
  std::optional<std::string> damage;
  if (!check) damage = sqlite3_errmsg(db);
  int rc = SQLITE_ROW;
  while (!damage && (rc = check.Step()) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string text = line != nullptr ? line : "";
    if (text == "ok" || text.starts_with("NULL value in entries.")) continue;
    std::replace(text.begin(), text.end(), '\n', ' ');
    damage = "integrity check: " + text;
  }
  if (!damage && rc != SQLITE_DONE) damage = sqlite3_errmsg(db);
  check = Statement();
  Execute(db, "PRAGMA ignore_check_constraints = OFF");
  return damage;
}

// Makes a fresh file ours (unless `read_only`), or says what is wrong with one that is not.
std::optional<std::string> Adopt(sqlite3* db, bool read_only = false) {
  if (auto damage = StructuralDamage(db)) return damage;

  Scalar objects = QueryScalar(db, "SELECT count(*) FROM sqlite_schema");
  Scalar application = QueryScalar(db, "PRAGMA application_id");
  Scalar version = QueryScalar(db, "PRAGMA user_version");
  for (const Scalar* read : {&objects, &application, &version}) {
    if (read->error) return *read->error;
  }

  if (objects.number == 0 && application.number == 0 && version.number == 0) {
    if (read_only) return std::string("the file is empty and cannot be written");
    std::string create =
        fmt::format("BEGIN; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT", kCreateLayout,
                    kApplicationId, kLayoutVersion);
    if (auto error = Execute(db, create.c_str())) {
      Execute(db, "ROLLBACK");
      return "cannot set up the table: " + *error;
    }
    return std::nullopt;
  }
  if (application.number != kApplicationId) {
    return fmt::format("application id {:#x}, not ours", application.number);
  }
  if (version.number != kLayoutVersion) {
    return fmt::format("layout version {}, expected {}", version.number, kLayoutVersion);
  }
  if (!HasOurColumns(db)) return "no table 'entries' (key, value)";
  return std::nullopt;
}

std::string TimestampNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file (and any journal SQLite left beside it) to a free name with a
// timestamp suffix; the new name, or the error text.
std::pair<std::filesystem::path, std::string> MoveAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::string base = file.string() + ".damaged-" + TimestampNow();
  fs::path aside = base;
  std::error_code error;
  for (int n = 2; fs::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, error);
  if (error) return {{}, error.message()};
  // A journal left beside a fresh file would be replayed into it.
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    fs::path from = file.string() + companion;
    if (fs::exists(from, error)) fs::rename(from, aside.string() + companion, error);
  }
  return {aside, {}};
}

// `file` as an SQLite URI: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7F) {
      uri += fmt::format("%{:02X}", c);
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

// False when an existing file, or the folder it lies in, cannot be written (permissions, a
// read-only disk): SQLite needs both to write.
bool CanWrite(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

sqlite3* OpenFile(const std::filesystem::path& file, std::string& error, bool read_only = false) {
  sqlite3* db = nullptr;
  // Read-only and immutable: a WAL file is read without the shared-memory file it would
  // otherwise have to make beside itself.
  const std::string name = read_only ? FileUri(file) + "?mode=ro&immutable=1" : file.string();
  const int flags =
      read_only ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  return db;
}

}  // namespace

struct KeyValueStore::Database {
  sqlite3* handle = nullptr;
  std::filesystem::path file;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement clear;
  int group_depth = 0;
  bool read_only = false;
  std::function<void()> committed;
  // Keys whose failed write was logged: a save that cannot be written says so once per key.
  std::set<std::string, std::less<>> failed_writes;
  // Keys whose unreadable value was logged, so a value read every frame is reported once.
  std::set<std::string, std::less<>> reported_reads;

  ~Database() {
    if (group_depth > 0 && handle != nullptr) {
      if (auto error = Execute(handle, "COMMIT"))
        Log::Error("Saved values {}: writing the open group at shutdown failed: {}", Where(), *error);
    }
    // Statements go before the connection they belong to.
    select = Statement();
    upsert = Statement();
    remove = Statement();
    clear = Statement();
    sqlite3_close(handle);
  }

  void Prepare() {
    select = Statement(handle, "SELECT value FROM entries WHERE key = ?1");
    upsert = Statement(handle,
                       "INSERT INTO entries (key, value) VALUES (?1, ?2)"
                       " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove = Statement(handle, "DELETE FROM entries WHERE key = ?1");
    clear = Statement(handle, "DELETE FROM entries");
    if (!select || !upsert || !remove || !clear) {
      Log::Error("Saved values {}: cannot prepare the store's statements: {}", Where(),
                 sqlite3_errmsg(handle));
    }
  }

  std::string Where() const { return file.empty() ? std::string("memory") : "'" + file.string() + "'"; }

  // Runs a write statement to completion; in autocommit mode that is one committed transaction.
  bool Write(Statement& statement, std::string_view what, std::string_view key) {
    if (!statement) return false;
    int rc = statement.Step();
    if (rc != SQLITE_DONE && failed_writes.emplace(key).second) {
      Log::Error("Saved values {}: {} '{}' failed: {}{}", Where(), what, key, sqlite3_errmsg(handle),
                 read_only ? "; the change lasts this run only" : "");
    }
    statement.Reset();
    if (rc == SQLITE_DONE && committed && sqlite3_get_autocommit(handle) != 0) committed();
    return rc == SQLITE_DONE;
  }
};

namespace {

// A save that cannot be written is read where it lies (nothing can be set aside there anyway);
// nullptr (after logging) when it cannot be read either.
sqlite3* OpenReadOnlyStoreFile(const std::filesystem::path& file) {
  std::string reason;
  sqlite3* handle = OpenFile(file, reason, true);
  if (handle != nullptr) {
    if (auto problem = Adopt(handle, true)) {
      reason = *problem;
      sqlite3_close(handle);
      handle = nullptr;
    }
  }
  if (handle == nullptr) {
    Log::Error(
        "Saved values file '{}' cannot be written and is not usable ({}); keeping values in memory for "
        "this run",
        file.string(), reason);
    return nullptr;
  }
  Log::Error(
      "Saved values file '{}' cannot be written (read-only file or folder); playing from it, changes "
      "last this run only",
      file.string());
  return handle;
}

// The connection to `file`, replacing a file that is not ours; nullptr (after logging)
// when the store has to live in memory. `read_only` says the file is read where it lies.
sqlite3* OpenStoreFile(const std::filesystem::path& file, bool& read_only) {
  if (file.empty()) return nullptr;
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !CanWrite(file)) {
    read_only = true;
    return OpenReadOnlyStoreFile(file);
  }
  std::string reason;
  sqlite3* handle = OpenFile(file, reason);
  if (handle == nullptr) {
    Log::Error("Saved values file '{}' cannot be opened ({}); keeping values in memory for this run",
               file.string(), reason);
    return nullptr;
  }
  auto problem = Adopt(handle);
  if (!problem) return handle;

  sqlite3_close(handle);
  auto [aside, move_error] = MoveAside(file);
  if (!move_error.empty()) {
    Log::Error(
        "Saved values file '{}' is not usable ({}); cannot move it aside ({}), keeping values in memory for "
        "this run",
        file.string(), *problem, move_error);
    return nullptr;
  }
  handle = OpenFile(file, reason);
  if (handle != nullptr) {
    if (auto again = Adopt(handle)) {
      reason = *again;
      sqlite3_close(handle);
      handle = nullptr;
    }
  }
  if (handle == nullptr) {
    Log::Error(
        "Saved values file '{}' is not usable ({}); moved it to '{}' but cannot start a new one ({}), "
        "keeping values in memory for this run",
        file.string(), *problem, aside.string(), reason);
    return nullptr;
  }
  Log::Error("Saved values file '{}' is not usable ({}); moved it to '{}' and starting from defaults",
             file.string(), *problem, aside.string());
  return handle;
}

}  // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : db_(std::make_unique<Database>()) {
  bool read_only = false;
  if (sqlite3* handle = OpenStoreFile(file, read_only)) {
    db_->handle = handle;
    db_->file = file;
    db_->read_only = read_only;
    // WAL needs one sync per commit instead of several; where it cannot be had the default journal serves.
    if (!read_only) Execute(handle, "PRAGMA journal_mode = WAL");
    Execute(handle, "PRAGMA synchronous = FULL");
  } else {
    std::string unused;
    db_->handle = OpenFile(":memory:", unused);
    Adopt(db_->handle);
  }
  db_->Prepare();
}

namespace {

std::filesystem::path RuntimeStoreFile(Runtime& runtime) {
  auto folder = DataDirectory(runtime.options());
  return folder ? *folder / KeyValueStore::kFileName : std::filesystem::path();
}

}  // namespace

KeyValueStore::KeyValueStore(Runtime& runtime) : KeyValueStore(RuntimeStoreFile(runtime)) {}

KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::Current() {
  Runtime* runtime = Runtime::Current();
  assert(runtime != nullptr &&
         "KeyValueStore::Current needs a runtime: make one (or a HeadlessDriver) first");
  return runtime->Get<KeyValueStore>();
}

const std::filesystem::path& KeyValueStore::path() const { return db_->file; }

bool KeyValueStore::HasKey(std::string_view key) const {
  Statement& select = db_->select;
  if (!select) return false;
  select.BindText(1, key);
  bool found = select.Step() == SQLITE_ROW;
  select.Reset();
  return found;
}

namespace {

const char* KindOfColumn(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

}  // namespace

void KeyValueStore::ReportWrongKind(std::string_view key, int held, std::string_view wanted,
                                    std::string_view fallback) const {
  if (!db_->reported_reads.emplace(key).second) return;
  Log::Error("Saved values {}: '{}' holds {}, not {}; reading {}", db_->Where(), key, KindOfColumn(held),
             wanted, fallback);
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
  Statement& select = db_->select;
  if (!select) return fallback;
  select.BindText(1, key);
  std::int32_t result = fallback;
  int rc = select.Step();
  if (rc == SQLITE_ROW) {
    const int type = sqlite3_column_type(select.get(), 0);
    const std::int64_t stored = sqlite3_column_int64(select.get(), 0);
    if (type != SQLITE_INTEGER) {
      ReportWrongKind(key, type, "an integer", std::to_string(fallback));
    } else if (stored < std::numeric_limits<std::int32_t>::min() ||
               stored > std::numeric_limits<std::int32_t>::max()) {
      if (db_->reported_reads.emplace(key).second) {
        Log::Error("Saved values {}: '{}' holds {}, outside the int range; reading {}", db_->Where(), key,
                   stored, fallback);
      }
    } else {
      result = static_cast<std::int32_t>(stored);
    }
  } else if (rc != SQLITE_DONE) {
    Log::Error("Saved values {}: reading '{}' failed: {}", db_->Where(), key, sqlite3_errmsg(db_->handle));
  }
  select.Reset();
  return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  Statement& select = db_->select;
  if (!select) return std::string(fallback);
  select.BindText(1, key);
  std::string result(fallback);
  int rc = select.Step();
  if (rc == SQLITE_ROW) {
    const int type = sqlite3_column_type(select.get(), 0);
    if (type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
      result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
    } else {
      ReportWrongKind(key, type, "text", fmt::format("\"{}\"", fallback));
    }
  } else if (rc != SQLITE_DONE) {
    Log::Error("Saved values {}: reading '{}' failed: {}", db_->Where(), key, sqlite3_errmsg(db_->handle));
  }
  select.Reset();
  return result;
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
  if (!db_->upsert) return false;
  db_->upsert.BindText(1, key);
  db_->upsert.BindInt(2, value);
  return db_->Write(db_->upsert, "writing", key);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!db_->upsert) return false;
  db_->upsert.BindText(1, key);
  db_->upsert.BindText(2, value);
  return db_->Write(db_->upsert, "writing", key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  if (!db_->remove) return false;
  db_->remove.BindText(1, key);
  return db_->Write(db_->remove, "deleting", key);
}

bool KeyValueStore::DeleteAll() { return db_->Write(db_->clear, "deleting", "every key"); }

void KeyValueStore::Begin() {
  // A read-only save writes nothing: there is nothing to group.
  if (db_->group_depth++ > 0 || db_->read_only) return;
  // IMMEDIATE takes the write lock now, so the group cannot fail half-way for want of it.
  if (auto error = Execute(db_->handle, "BEGIN IMMEDIATE"))
    Log::Error("Saved values {}: cannot open a group of writes ({}); each write commits on its own",
               db_->Where(), *error);
}

bool KeyValueStore::Commit() {
  if (db_->group_depth == 0) {
    Log::Error("Saved values {}: Commit without Begin", db_->Where());
    return false;
  }
  if (--db_->group_depth > 0) return true;
  if (sqlite3_get_autocommit(db_->handle) != 0) return true;  // Begin failed: nothing is pending
  if (auto error = Execute(db_->handle, "COMMIT")) {
    Log::Error("Saved values {}: writing a group of writes failed: {}", db_->Where(), *error);
    Execute(db_->handle, "ROLLBACK");
    return false;
  }
  if (db_->committed) db_->committed();
  return true;
}

void KeyValueStore::SetOnCommitted(std::function<void()> committed) { db_->committed = std::move(committed); }

int KeyValueStore::groupDepth() const { return db_->group_depth; }

}  // namespace engine
