#include "core/net/CurlGlobal.h"

#include <curl/curl.h>

CurlGlobalScope::CurlGlobalScope() : m_initialised(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

CurlGlobalScope::~CurlGlobalScope() {
    if (m_initialised)
        curl_global_cleanup();
}
