// Organisation lookups and employee lists.
