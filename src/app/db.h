#pragma once

// The database layer in one include: connections, statements, bulk reads and
// transactions.

#include "bulkselect.h"
#include "connection.h"
#include "sql.h"
#include "transaction.h"
