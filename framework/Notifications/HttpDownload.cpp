/*
 * Fetches one document into memory and reports failure as text rather than by throwing an error of
 * its own. Get tests the address with RefusalReason, obtains the initialised library from Curl,
 * configures one handle and blocks in EasyPerform. Meanwhile libcurl calls Write and Progress,
 * which reach the download's state through a Transfer on Get's stack. Downloads share nothing but
 * the loaded library and its one-time setup.
 */
#include "framework/Notifications/HttpDownload.h"

#include "framework/Notifications/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace BrightloomLib {
namespace {

// The state of one download, handed to both callbacks by address; Cancel may be null.
struct Transfer {
    std::vector<std::uint8_t> Body;
    std::size_t MaxBytes = 0;
    bool TooLarge = false;
    const std::atomic<bool>* Cancel = nullptr;
};

// Returning fewer bytes than offered makes libcurl stop the transfer, and TooLarge tells Get why.
// With a limit of 262144 and 262000 bytes held, a block of 144 is kept and one of 145 is refused
// whole.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.Body.size() + bytes > transfer.MaxBytes) {
        transfer.TooLarge = true;
        return 0;
    }
    transfer.Body.insert(transfer.Body.end(), data, data + bytes);
    return bytes;
}

// A non-zero answer makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int Progress(void* user, curl_off_t /*total*/, curl_off_t /*now*/, curl_off_t /*upTotal*/, curl_off_t /*upNow*/) {
    const auto& transfer = *static_cast<const Transfer*>(user);
    return transfer.Cancel && transfer.Cancel->load() ? 1 : 0;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.substr(0, 4) != "127.")
        return false;
    int parts = 2;
    for (const char c : host.substr(4)) {
        if (c == '.')
            ++parts;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return parts == 4 && host.back() != '.';
}

// The host part of "scheme://host[:port][/...]", brackets kept for IPv6.
std::string_view HostOf(std::string_view rest) {
    // Cut before the port is looked for, so a colon in the path or query is not mistaken for one.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (!authority.empty() && authority.front() == '[') {
        // The colons inside an IPv6 address are not port separators: "[::1]:8080" gives "[::1]".
        // Without the closing bracket the host is empty, which RefusalReason rejects.
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

// The loaded libcurl, set up once; null when it is not there.
const CurlLibrary* Curl() {
    static std::once_flag once;
    const CurlLibrary& curl = CurlLibrary::Shared();
    // Every thread passes through here, so none gets the library before GlobalInit has finished.
    std::call_once(once, [&curl] {
        if (curl.Loaded())
            curl.GlobalInit(CURL_GLOBAL_DEFAULT);
    });
    return curl.Loaded() ? &curl : nullptr;
}

} // namespace

std::string HttpDownload::RefusalReason(std::string_view url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return "the address holds a space or a control character";
    const std::string scheme = Lower(url.substr(0, url.find("://")));
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return "the address has no scheme";
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // In "localhost:1@other" HostOf would find "localhost" although the transfer would go to
    // "other", so a user part is refused before the host is judged.
    if (authority.find('@') != std::string_view::npos)
        return "the address carries a user name";
    const std::string host = Lower(HostOf(rest));
    if (host.empty())
        return "the address has no host";
    if (scheme == "https")
        return {};
    if (scheme == "http")
        return IsLoopbackHost(host) ? std::string() : "plain http is only for this machine; use https";
    return "only https addresses are downloaded";
}

void HttpDownload::Prepare() {
    Curl();
}

HttpDownload::Result HttpDownload::Get(const std::string& url, const Limits& limits,
                                       const std::shared_ptr<const std::atomic<bool>>& cancel) {
    if (std::string refused = RefusalReason(url); !refused.empty())
        return {{}, std::move(refused)};
    const CurlLibrary* library = Curl();
    if (!library)
        return {{}, CurlLibrary::Shared().Error};
    // The handle is cleaned up on every return below.
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(library->EasyInit(), library->EasyCleanup);
    if (!curl)
        return {{}, "libcurl could not start a transfer"};
    // EasySetopt is variadic and converts nothing, so each value must already have the type
    // libcurl reads for that option; hence the long literals and the cast to curl_off_t.
    const auto set = [&](CURLoption option, auto value) { library->EasySetopt(curl.get(), option, value); };
    Transfer transfer;
    transfer.MaxBytes = limits.MaxBytes;
    transfer.Cancel = cancel.get();
    char error[CURL_ERROR_SIZE] = {};
    set(CURLOPT_URL, url.c_str());
    // A libcurl too old to know the option would follow any scheme it was handed.
    if (library->EasySetopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK)
        return {{}, "this libcurl cannot be held to http and https (it needs 7.85 or later)"};
    set(CURLOPT_FOLLOWLOCATION, 0L);
    // Worker threads must not get signals from libcurl's resolver timeouts.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, limits.TimeoutMilliseconds);
    set(CURLOPT_CONNECTTIMEOUT_MS, limits.TimeoutMilliseconds);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes));
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_ERRORBUFFER, error);
    set(CURLOPT_WRITEFUNCTION, &Write);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Progress);
    set(CURLOPT_XFERINFODATA, &transfer);
    // RefusalReason has already made sure that "://" is there. The "*" switches the proxy off for
    // every host.
    if (IsLoopbackHost(Lower(HostOf(url.substr(url.find("://") + 3)))))
        set(CURLOPT_NOPROXY, "*");
    const CURLcode code = library->EasyPerform(curl.get());
    // Tested before the general error, since a block refused by Write surfaces only as a write
    // error. The libcurl code covers a size that the server announced in advance.
    if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return {{}, "larger than " + std::to_string(limits.MaxBytes) + " bytes"};
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return {{}, "cancelled"};
    // The buffer holds the more specific message when libcurl wrote one; otherwise the code's
    // general text is used.
    if (code != CURLE_OK)
        return {{}, error[0] ? std::string(error) : std::string(library->EasyStrerror(code))};
    return {std::move(transfer.Body), {}};
}

} // namespace BrightloomLib
