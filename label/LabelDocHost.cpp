/*
 * Keeps the one registered document host, null until one is set.
 */
#include "label/LabelDocHost.h"

namespace {
LabelDocHost* g_host = nullptr;
}

LabelDocHost* DocumentHost() { return g_host; }

void SetDocumentHost(LabelDocHost* host) { g_host = host; }
