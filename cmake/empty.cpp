// Placeholder so that an empty folder still yields a library.
