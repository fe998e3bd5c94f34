-- The example schema database: what the host's database carries, in small.
-- Build one with: sqlite3 example.db < example_schema.sql

-- Versions by subject area; the host reads DB_VERSION and MIN_KVWIN_VERSION.
CREATE TABLE Schema (
  SubjectArea TEXT,
  MajorVersion INTEGER,
  MinorVersion INTEGER,
  BuildVersion INTEGER,
  BuildType TEXT
);
INSERT INTO Schema VALUES ('DB_VERSION', 8, 129, 1042, 'Release');
INSERT INTO Schema VALUES ('MIN_KVWIN_VERSION', 5, 2, NULL, NULL);
INSERT INTO Schema VALUES ('ALGORITHMS', 3, 7, NULL, NULL);

-- The programming algorithms, one per algorithm file, by equipment family
-- (0 HX, 1 MZ, 2 WQ). Installed says whether the file is present.
CREATE TABLE Algorithm (
  FileName TEXT PRIMARY KEY COLLATE NOCASE,
  Family INTEGER NOT NULL,
  MinSysMajor INTEGER NOT NULL,
  MinSysMinor INTEGER NOT NULL,
  Installed BOOLEAN NOT NULL DEFAULT 0
);
INSERT INTO Algorithm VALUES ('HX100.ELF', 0, 2, 1, 1);
INSERT INTO Algorithm VALUES ('HX220.ELF', 0, 2, 10, 1);
INSERT INTO Algorithm VALUES ('HX300.ELF', 0, 3, 0, 0);
INSERT INTO Algorithm VALUES ('MZ10.ELF', 1, 4, 2, 1);
INSERT INTO Algorithm VALUES ('MZ20.ELF', 1, 4, 9, 0);
INSERT INTO Algorithm VALUES ('WQ5.ELF', 2, 1, 4, 1);
INSERT INTO Algorithm VALUES ('WQ6.ELF', 2, 1, 5, 1);

-- Stored queries: one statement each; ?1 is parameter 0.
CREATE TABLE StoredQuery (
  Name TEXT PRIMARY KEY COLLATE NOCASE,
  Sql TEXT NOT NULL
);
INSERT INTO StoredQuery VALUES
  ('KVQ_HighestSysVerHX',
   'SELECT MinSysMajor || ''.'' || MinSysMinor AS MinSysVer FROM Algorithm
    WHERE Family = 0 AND Installed ORDER BY MinSysMajor DESC, MinSysMinor DESC LIMIT 1'),
  ('ClrAllAlgInstalledFlagsQry',
   'UPDATE Algorithm SET Installed = 0 WHERE Family = 0'),
  ('SetAlgInstalledFlagQry',
   'UPDATE Algorithm SET Installed = 1 WHERE Family = 0 AND FileName = ?1'),
  ('KVQ_HighestSysVerMZ',
   'SELECT MinSysMajor || ''.'' || MinSysMinor AS MinSysVer FROM Algorithm
    WHERE Family = 1 AND Installed ORDER BY MinSysMajor DESC, MinSysMinor DESC LIMIT 1'),
  ('ClrAllAlgInstalledFlagsMZQry',
   'UPDATE Algorithm SET Installed = 0 WHERE Family = 1'),
  ('SetAlgInstalledFlagMZQry',
   'UPDATE Algorithm SET Installed = 1 WHERE Family = 1 AND FileName = ?1'),
  ('KVQ_HighestSysVerWQ',
   'SELECT MinSysMajor || ''.'' || MinSysMinor AS MinSysVer FROM Algorithm
    WHERE Family = 2 AND Installed ORDER BY MinSysMajor DESC, MinSysMinor DESC LIMIT 1'),
  ('ClrAllAlgInstalledFlagsWQQry',
   'UPDATE Algorithm SET Installed = 0 WHERE Family = 2'),
  ('SetAlgInstalledFlagWQQry',
   'UPDATE Algorithm SET Installed = 1 WHERE Family = 2 AND FileName = ?1');
