// Offers a file of the data folder as a download, for a button or link on the page:
// Module.kaloDownloadDataFile() gives the analytics log, Module.kaloDownloadDataFile('event-log.jsonl')
// another file. False, with a line on the console, when there is no such file yet or the name is not a
// plain file name. Linked with --pre-js.
Module['kaloDownloadDataFile'] = function(name) {
  name = name || 'analytics.jsonl';
  if (!/^[A-Za-z0-9._-]+$/.test(name) || name.indexOf('..') >= 0) {
    console.warn('kalogame: "' + name + '" is not a file name of the data folder');
    return false;
  }
  var path = (Module['kaloDataFolder'] ? Module['kaloDataFolder'].path : '/data') + '/' + name;
  var bytes;
  try {
    bytes = FS.readFile(path);
  } catch (error) {
    console.warn('kalogame: ' + path + ' is not there yet');
    return false;
  }
  var url = URL.createObjectURL(new Blob([bytes], {type: 'application/x-ndjson'}));
  var link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  // Revoked once the browser has surely begun reading it; at once would cancel the download in some.
  setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  return true;
};
