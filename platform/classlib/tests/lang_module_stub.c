// Nothing: the module only carries resources.
